#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A box of `size` centred at `offset`. size() is always the size asked for; the world works around
// the seams between boxes without changing it.
class BoxCollider : public Collider {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }

 protected:
  Vec2 shapeSize() const override { return size_; }

 private:
  Vec2 size_{1, 1};
};

}  // namespace eng
