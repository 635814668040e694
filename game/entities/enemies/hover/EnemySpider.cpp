#include "game/entities/enemies/hover/EnemySpider.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"
#include "game/entities/enemies/hover/EnemySpiderWeb.h"
#include "game/level/SortingOrders.h"

namespace game {

void EnemySpider::readFields(EnemyKindFields& f) {
  f.read("delay", delay);
  f.read("delayInit", delayInit);
}

void EnemySpider::buildParts(eng::Scene& scene) {
  eng::Entity* web = scene.createEntity("SpiderWeb", &entity());
  web->addComponent<EnemySpiderWeb>()->mainSpider = &entity();
  // What a shot meets: the column of thread from just above the spider's body (a shot at the body
  // is the body's) to the top of the pieces. On the sensors' layer it meets shots and the player,
  // and its tag is none the player's contacts know, so touching the thread does nothing.
  const eng::BoxCollider* body = entity().getComponent<eng::BoxCollider>();
  const float bodyTop = body ? body->offset().y + body->size().y / 2 : 0.5f;
  const float from = bodyTop + 0.1f, to = 0.5f + static_cast<float>(kWebPieces);
  web->layer = EntityLayers::EnemySensor;
  auto* thread = web->addComponent<eng::BoxCollider>();
  thread->setTrigger(true);
  thread->setSize({kThreadWidth, to - from});
  thread->setOffset({0, (from + to) / 2});
  for (int i = 0; i < kWebPieces; ++i) {
    eng::Entity* piece = scene.createEntity("WebPiece", web);
    piece->setLocalPosition({0, 0.5f + static_cast<float>(i), 0});
    auto* r = piece->addComponent<eng::SpriteRenderer>();
    r->setSprite("enemy_spider_web");
    r->sortingOrder = SortingOrders::Enemies - 1;
  }
  spiderWeb = web;
}

void EnemySpider::Awake() { baseScript = KindLinks::baseOf(entity()); }

void EnemySpider::Start() {
  moveTo = 0.75f * KindLinks::halfViewHeight();
  initY = entity().position().y;
  time = eng::Random::range(1, 2) + 1;
}

void EnemySpider::Update() {
  if (KindLinks::gamePaused() || !baseScript) return;
  EnemyControllerBase& b = *baseScript;
  if (!started && b.Started() && b.lifes >= 2) {
    started = true;
    moveUp();
  }
  if (!disabledWeb && (b.lifes == 1 || b.lifes == 0)) {
    disabledWeb = true;
    drop();
  }
}

// On its thread the spider only climbs: the walk the base sets off on waits for the drop.
void EnemySpider::FixedUpdate() {
  if (!baseScript || disabledWeb || !baseScript->Started()) return;
  baseScript->setPaused(true);
  if (baseScript->rigid) baseScript->rigid->setVelocity({0, 0});
}

void EnemySpider::drop() {
  if (eng::Entity* web = spiderWeb.get()) web->setActive(false);
  // Only the climb stops: the blink of the hit that cut it loose runs on.
  tweens().stop(&entity(), "move");
  EnemyControllerBase& b = *baseScript;
  if (b.rigid) b.rigid->setBodyType(eng::Rigidbody::BodyType::Dynamic);
  if (b.isDead()) return;
  b.ResetRigid();
  // Its walk frames already run: one walk, not two.
  b.cancelInvoke();
  b.StartWalk();
}

void EnemySpider::moveUp() {
  if (disabledWeb) return;
  tweens().moveY(&entity(), moveTo, time).delay(delayInit).onComplete([this] { moveDown(); });
  delayInit = delay;
}

void EnemySpider::moveDown() {
  if (disabledWeb) return;
  tweens().moveY(&entity(), initY, time).onComplete([this] { moveUp(); });
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemySpider)
