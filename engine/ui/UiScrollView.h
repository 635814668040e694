#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiPointerHandler.h"

namespace eng {

class Entity;
class UiRect;

// A viewport (this element, which clips its descendants) over a larger content element that the
// pointer drags around. On release the content keeps gliding with the drag's speed, slowing down,
// unless inertia is off. Clamped content never uncovers the viewport (content smaller than the
// viewport stays inside it). Runs on unscaled time, so it scrolls while the game is paused.
class UiScrollView : public Behaviour, public UiPointerHandler {
 public:
  enum class Movement { Unrestricted, Clamped };

  bool horizontal = true;
  bool vertical = true;
  Movement movement = Movement::Clamped;
  bool inertia = true;
  // Fraction of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;
  std::function<void()> onBeginDrag, onEndDrag;
  // Every time the content moved (drag or glide).
  std::function<void(Vec2 position)> onValueChanged;

  void setContent(Entity* content) { content_ = content; }
  Entity* content() const { return content_.get(); }
  // The content's position (its entity's local position), in its parent's layout units.
  Vec2 contentPosition() const;
  void setContentPosition(Vec2 p);
  // Layout units per second.
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  bool dragging() const { return dragPointer_ >= 0; }
  void stopMovement() { velocity_ = {}; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  Ref<Entity> content_;
  int dragPointer_ = -1;
  Vec2 pointerStart_, contentStart_;  // pointer in the content's parent frame, content position
  Vec2 velocity_, lastPosition_;
  bool haveLast_ = false;

  UiRect* contentRect() const;
  // The pointer in the frame of the content's parent, in its layout units.
  bool pointerInContentFrame(const PointerEvent& e, Vec2& out) const;
  Vec2 clampOffset(Vec2 position) const;
  void moveContent(Vec2 position);
};

}  // namespace eng
