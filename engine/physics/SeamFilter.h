#pragma once
#include <array>
#include <utility>
#include <vector>

class b2Contact;

namespace eng {

struct Aabb;
class Collider;
class PhysicsWorld;

// Ground made of boxes side by side has faces inside it: the left face of a box is hidden where the
// box to its left continues the surface. Box2D does not know that, and a body sliding over the seam
// can hit such a face with a sideways normal and stop dead. Before each contact is solved this
// filter looks at the static box's face the normal comes from; when every contact point lies on a
// hidden stretch of that face, the contact is switched off for this step (the neighbour carries the
// body). Sizes stay as designed; only impossible contacts are dropped. Static boxes count with every
// static neighbour; the boxes of one kinematic body (a platform of several tiles) with each other.
class SeamFilter {
 public:
  explicit SeamFilter(PhysicsWorld& world) : world_(world) {}

  void apply(b2Contact* contact);
  // Hidden stretches of the four faces (right, top, left, bottom) of a static axis-aligned box.
  const std::array<std::vector<std::pair<float, float>>, 4>& hiddenStretches(Collider* c);

  // How far beyond a neighbour's extent a contact point still counts as on the hidden stretch: the
  // two polygon skins plus slop, where a resting body's corner sits.
  static constexpr float kTolerance = 0.03f;

 private:
  PhysicsWorld& world_;
  bool candidate(const Collider* c) const;
  void computeStretches(Collider* c);
  void addStretches(Collider* c, const Aabb& box, const Collider* neighbour);
};

}  // namespace eng
