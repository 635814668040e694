#include "game/entities/CirclingPlatforms.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/entities/MovingPlatformBase.h"
#include "game/level/GameManager.h"

namespace game {

namespace {
// Legs whose end hands the new vertical speed to a rider (the two that end at the bottom do not).
constexpr bool kCarryAtEnd[8] = {true, true, true, true, true, false, true, false};
constexpr float kArrive = 1e-3f;
}  // namespace

eng::Vec2 Moving_Platform_Big::vertex(int k) const {
  const float d = distance, t = 2 * distance / 3;
  const eng::Vec2 points[8] = {{-d, 0}, {-t, t}, {0, d}, {t, t}, {d, 0}, {t, -t}, {0, -d}, {-t, -t}};
  return points[((k % 8) + 8) % 8];
}

// Leg k runs from vertex k to vertex k + 1 at a third and two thirds of `velocity` on the axes.
eng::Vec2 Moving_Platform_Big::legVelocity(int dir) const {
  const eng::Vec2 a = vertex(dir), b = vertex(dir + 1);
  const float third = velocity / 3;
  auto part = [&](float delta) {
    if (std::fabs(delta) < kArrive) return 0.0f;
    const float share = std::fabs(delta) > distance * 0.5f ? 2 * third : third;
    return delta > 0 ? share : -share;
  };
  return {part(b.x - a.x), part(b.y - a.y)};
}

void Moving_Platform_Big::Init() {
  x_init = y_init = 0;
  direction = 2 * index;
  const float v = velocity;
  velX = {v / 3, 2 * v / 3, -v / 3, -2 * v / 3};
  velY = {2 * v / 3, -v / 3, -2 * v / 3, v / 3};
}

void Moving_Platform_Big::StartRotation() {
  const size_t i = static_cast<size_t>(index & 3);
  setVelocity({velX[i], velY[i]});
  sta = true;
}

// A vertex is reached by shortening the step that would pass it, rather than by a snap, so the
// body only ever moves by velocity and a rider's contact holds.
void Moving_Platform_Big::update() {
  if (!sta || distance <= 0) return;
  const eng::Vec3 local = entity().localPosition();
  const eng::Vec2 at{local.x, local.y};
  eng::Vec2 target = vertex(direction + 1);
  if (std::fabs(target.x - at.x) < kArrive && std::fabs(target.y - at.y) < kArrive) {
    direction = (direction + 1) % 8;
    const eng::Vec2 v = legVelocity(direction);
    setVelocity(v);
    if (kCarryAtEnd[(direction + 7) % 8]) setPlayerVelocity(v);
    target = vertex(direction + 1);
  }
  const eng::Vec2 v = legVelocity(direction);
  const float dt = static_cast<float>(eng::Time::fixedDeltaTime());
  const eng::Vec2 left = target - at;
  // Whichever axis would pass first, the step ends on the vertex.
  const bool last = std::fabs(v.x) * dt >= std::fabs(left.x) || std::fabs(v.y) * dt >= std::fabs(left.y);
  setVelocity(last && dt > 0 ? left * (1 / dt) : v);
}

void PlatformQuad::Update() {
  if (started) return;
  if (distanceToView(entity()) >= GameManager::Instance().cameraWidth) return;
  started = true;
  for (const eng::Ref<eng::Entity>& e : smalls)
    if (e)
      if (auto* p = e->getComponent<Moving_Platform_Big>()) p->StartRotation();
}

void PlatformQuadLine::Awake() {
  line = entity().getComponent<eng::LineRenderer>();
  if (line) line->sortingOrder = -1;
}

void PlatformQuadLine::Update() {
  if (eng::Time::timeScale() == 0 || !line || !platform || !parent) return;
  line->setPositions(platform->position().xy(), parent->position().xy());
}

}  // namespace game
