/*
 * Works out world transforms on demand by walking up the parents, and passes activity changes down
 * to the children. No world value is cached, so moving a parent shows at once in everything below
 * it. Position in the plane goes through the 2x2 map of worldMatrix, while z, rotation and scale
 * are plain sums and products. Activating, attaching and re-parenting can each wake components.
 */
#include "engine/core/Entity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace eng {

Entity::Entity(Scene& scene, std::string n, uint64_t id) : name(std::move(n)), scene_(&scene), id_(id) {}

Entity::~Entity() = default;

bool Entity::activeInHierarchy() const {
  for (const Entity* e = this; e; e = e->parent_)
    if (!e->active_) return false;
  return true;
}

void Entity::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  propagateActivity();
}

void Entity::propagateActivity() {
  // An entity spawned while inactive has not had its Awake yet. The scene's awaken also visits the
  // children, so this branch returns instead of descending a second time.
  if (spawned_ && !awake_ && activeInHierarchy()) {
    scene_->awaken(this);
    return;
  }
  for (auto& c : components_) c->syncLive();
  for (auto* ch : children_) ch->propagateActivity();
}

void Entity::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set before registration and Awake, so both see a component that knows its entity.
  raw->entity_ = this;
  components_.push_back(std::move(c));
  scene_->registerComponent(raw);
  // A component added to a live entity wakes at once.
  if (awake_ && activeInHierarchy()) {
    raw->awake_ = true;
    raw->Awake();
    raw->syncLive();
  }
}

void Entity::worldMatrix(float m[4], Vec2& t) const {
  // Local linear map: facing flips (cos of the x/y angles), then the spin, then the scale.
  const float fx = std::cos(rot_.y * kDegToRad), fy = std::cos(rot_.x * kDegToRad);
  const float c = std::cos(rot_.z * kDegToRad), s = std::sin(rot_.z * kDegToRad);
  // Row-major, x' = l[0]*x + l[1]*y. With y at 180 and no spin this is {-1, 0, 0, 1} at unit
  // scale, a mirror along x.
  float l[4] = {fx * c * scale_.x, -fx * s * scale_.y, fy * s * scale_.x, fy * c * scale_.y};
  Vec2 lt{pos_.x, pos_.y};
  if (!parent_) {
    std::copy(l, l + 4, m);
    t = lt;
    return;
  }
  float p[4];
  Vec2 pt;
  parent_->worldMatrix(p, pt);
  m[0] = p[0] * l[0] + p[1] * l[2];
  m[1] = p[0] * l[1] + p[1] * l[3];
  m[2] = p[2] * l[0] + p[3] * l[2];
  m[3] = p[2] * l[1] + p[3] * l[3];
  t = {p[0] * lt.x + p[1] * lt.y + pt.x, p[2] * lt.x + p[3] * lt.y + pt.y};
}

Vec2 Entity::transformPoint(Vec2 local) const {
  float m[4];
  Vec2 t;
  worldMatrix(m, t);
  return {m[0] * local.x + m[1] * local.y + t.x, m[2] * local.x + m[3] * local.y + t.y};
}

Vec3 Entity::position() const {
  if (!parent_) return pos_;
  Vec2 w = parent_->transformPoint({pos_.x, pos_.y});
  return {w.x, w.y, parent_->position().z + pos_.z};
}

void Entity::setPosition(Vec3 world) {
  if (!parent_) {
    pos_ = world;
    return;
  }
  float m[4];
  Vec2 t;
  parent_->worldMatrix(m, t);
  const float det = m[0] * m[3] - m[1] * m[2];
  const float dx = world.x - t.x, dy = world.y - t.y;
  const float pz = parent_->position().z;
  // A parent scaled flat has no inverse, so the plain offset is stored instead of dividing by
  // almost zero.
  if (std::fabs(det) < 1e-8f) {
    pos_ = {dx, dy, world.z - pz};
    return;
  }
  // Applies the inverse of the parent's map. Under a parent at x 10 with scale 2, world x 14 gives
  // dx 4 and det 4, so local x becomes 2 * 4 / 4 = 2.
  pos_ = {(m[3] * dx - m[1] * dy) / det, (-m[2] * dx + m[0] * dy) / det, world.z - pz};
}

Vec3 Entity::rotation() const {
  Vec3 r = rot_;
  for (const Entity* e = parent_; e; e = e->parent_) r = r + e->rot_;
  // fmod keeps the sign, so angles lie strictly between -360 and 360: 270 + 180 gives 90, and -450
  // gives -90.
  return {std::fmod(r.x, 360.0f), std::fmod(r.y, 360.0f), std::fmod(r.z, 360.0f)};
}

void Entity::setRotation(Vec3 world) {
  Vec3 pr = parent_ ? parent_->rotation() : Vec3{};
  rot_ = world - pr;
}

Vec3 Entity::lossyScale() const {
  Vec3 s = scale_;
  for (const Entity* e = parent_; e; e = e->parent_)
    s = {s.x * e->scale_.x, s.y * e->scale_.y, s.z * e->scale_.z};
  return s;
}

void Entity::setParent(Entity* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  for (Entity* e = newParent; e; e = e->parent_)
    if (e == this) return;  // would make a cycle
  // Both are read before the link changes, because they depend on the old parent. Scale is not
  // carried over, so the world size can change even with keepWorld.
  const Vec3 world = position();
  const Vec3 worldRot = rotation();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  ++scene_->structureVersion_;
  if (keepWorld) {
    setRotation(worldRot);
    setPosition(world);
  }
  // The new ancestors may be active where the old ones were not, or the reverse.
  propagateActivity();
}

Entity* Entity::findChild(const std::string& childName) const {
  // Direct children win over deeper matches; after that the first child's whole subtree is
  // searched before the next child's. Inactive children are found too.
  for (auto* ch : children_)
    if (ch->name == childName) return ch;
  for (auto* ch : children_)
    if (auto* f = ch->findChild(childName)) return f;
  return nullptr;
}

}  // namespace eng
