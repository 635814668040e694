#include "game/templates/PlatformTemplates.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/CirclingPlatforms.h"
#include "game/entities/MovingPlatformHorizontal.h"
#include "game/entities/MovingPlatformVertical.h"
#include "game/entities/MovingPlatformVerticalMulti.h"
#include "game/entities/MovingPlatformZigZag.h"
#include "game/entities/PlatformJoint.h"
#include "game/entities/Platform_Gravity.h"
#include "game/level/GameManager.h"
#include "game/level/LevelSlots.h"
#include "game/level/SortingOrders.h"
#include "game/menu/LevelNumbering.h"

namespace game {

std::string PlatformLooks::spriteFor(int level, const std::string& size) {
  static const char* const kLooks[] = {"w1", "w1", "w2", "w3", "w4"};
  const int world = LevelSlots::worldBand(level);  // 0 outside the levels: world 1's look
  std::string name = "platform_";
  name += LevelNumbering::isCastleLevel(level) ? "castle" : kLooks[world];
  name += '_';
  name += size;
  return name;
}

namespace {

// Long pieces are 3 units wide, short and falling ones 2; all are half a unit thick, the entity
// at the middle of the picture.
constexpr float kThickness = 0.5f;

eng::Entity* makePlatform(eng::Scene& s, const std::string& slot, const std::string& size) {
  eng::Entity* e = s.createEntity(slot);
  e->tag = "Physics";
  e->addComponent<eng::Rigidbody>()->setBodyType(eng::Rigidbody::BodyType::Kinematic);
  const float width = size == "long" ? 3.0f : 2.0f;
  e->addComponent<eng::BoxCollider>()->setSize({width, kThickness});
  auto* look = e->addComponent<eng::SpriteRenderer>();
  look->setSprite(PlatformLooks::spriteFor(GameManager::Instance().CurrentLevel, size));
  look->sortingOrder = SortingOrders::Blocks;
  return e;
}

template <class Kind>
void add(eng::TemplateRegistry& reg, const std::string& slot, const std::string& size) {
  reg.add(slot, [slot, size](eng::Scene& s) {
    eng::Entity* e = makePlatform(s, slot, size);
    e->addComponent<Kind>();
    return e;
  });
}

// A column of four: with 7.8 between them they fill the height from -14 to 14 and wrap in turn.
constexpr int kColumnPlatforms = 4;

eng::Entity* makeColumn(eng::Scene& s, const std::string& slot) {
  eng::Entity* root = s.createEntity(slot);
  auto* column = root->addComponent<MovingPlatformVerticalMultiMain>();
  for (int i = 0; i < kColumnPlatforms; ++i) {
    eng::Entity* p = makePlatform(s, "ColumnPlatform", "short");
    p->setParent(root);
    auto* sub = p->addComponent<MovingPlatformVerticalMultiSub>();
    sub->mainPar = root;
    sub->index = i;
    column->smalls.push_back(p);
  }
  column->last = column->smalls.front();  // index 0 starts highest
  return root;
}

// The arm drawn from a platform's pivot to the platform, kept joined while the platform moves.
void addArm(eng::Scene& s, const char* name, eng::Entity* root, eng::Entity* platform) {
  eng::Entity* arm = s.createEntity(name, root);
  auto* line = arm->addComponent<eng::LineRenderer>();
  line->width = 0.15f;
  line->setColor({0.35f, 0.3f, 0.25f, 1});
  line->setPositions(platform->position().xy(), root->position().xy());
  auto* link = arm->addComponent<PlatformQuadLine>();
  link->platform = platform;
  link->parent = root;
}

// Four platforms round a hub, each on an arm drawn from the hub to it.
eng::Entity* makeCirclingGroup(eng::Scene& s, const std::string& slot) {
  eng::Entity* root = s.createEntity(slot);
  auto* hub = root->addComponent<eng::SpriteRenderer>();
  hub->setSprite("platform_hub");
  hub->sortingOrder = SortingOrders::Blocks;
  auto* quad = root->addComponent<PlatformQuad>();
  for (int i = 0; i < 4; ++i) {
    eng::Entity* p = makePlatform(s, "CirclingPlatform", "short");
    p->setParent(root);
    auto* big = p->addComponent<Moving_Platform_Big>();
    big->parent = root;
    big->index = i;
    const eng::Vec2 start = big->vertex(2 * i);
    p->setLocalPosition({start.x, start.y, 0});
    quad->smalls.push_back(p);

    addArm(s, "CirclingArm", root, p);
  }
  return root;
}

// One platform swung on an arm below a pivot (the map point), the arm drawn from pivot to platform.
eng::Entity* makeSwingingPlatform(eng::Scene& s, const std::string& slot) {
  eng::Entity* root = s.createEntity(slot);
  auto* hub = root->addComponent<eng::SpriteRenderer>();
  hub->setSprite("platform_hub");
  hub->sortingOrder = SortingOrders::Blocks;
  eng::Entity* p = makePlatform(s, "SwingingPlatform", "long");
  p->setParent(root);
  auto* joint = p->addComponent<PlatformJoint>();
  const eng::Vec2 rest = joint->swingOffset(0);
  p->setLocalPosition({rest.x, rest.y, 0});
  addArm(s, "SwingingArm", root, p);
  return root;
}

}  // namespace

void registerPlatformTemplates(eng::TemplateRegistry& registry) {
  add<MovingPlatformHorizontal>(registry, "horizontalPlatofrmPrefab", "long");
  add<MovingPlatformVertical>(registry, "verticalPlatofrmPrefab", "long");
  add<MovingPlatformZigZag>(registry, "zigZagPlatofrmPrefab", "short");
  add<Platform_Gravity>(registry, "gravityPlatofrmPrefab", "fall");
  registry.add("quadPlatofrmPrefab",
               [](eng::Scene& s) { return makeCirclingGroup(s, "quadPlatofrmPrefab"); });
  registry.add("jointPlatofrmPrefab",
               [](eng::Scene& s) { return makeSwingingPlatform(s, "jointPlatofrmPrefab"); });
  registry.add("verticalMultiplePlatofrmPrefab",
               [](eng::Scene& s) { return makeColumn(s, "verticalMultiplePlatofrmPrefab"); });
}

}  // namespace game
