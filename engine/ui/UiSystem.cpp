#include "engine/ui/UiSystem.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiPointerHandler.h"

namespace eng {

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
  joinRenderSystem();
  followPointerSpace();
}

void UiSystem::joinRenderSystem() {
  // The render system may be added after us; the scene drops both together, so no removal.
  if (overlayAdded_) return;
  if (RenderSystem* rs = scene_.system<RenderSystem>()) {
    rs->addOverlay(this, overlayOrder);
    overlayAdded_ = true;
  }
}

UiSystem* UiSystem::of(const Scene& scene) { return scene.system<UiSystem>(); }

void UiSystem::setViewport(float x, float y, float w, float h) {
  canvas_.setViewport(x, y, w, h);
  viewportFixed_ = true;
}

void UiSystem::followPointerSpace() {
  if (viewportFixed_) return;
  if (const Renderer* r = Renderer::instance()) {
    // The logical view in window coordinates: the inverse of the renderer's window -> logical map.
    const Vec2 a = r->windowToLogical({0, 0}), b = r->windowToLogical({1, 1});
    const Vec2 k = b - a;  // logical pixels per window unit
    if (k.x > 0 && k.y > 0) {
      canvas_.setViewport(-a.x / k.x, -a.y / k.y, static_cast<float>(r->logicalWidth()) / k.x,
                          static_cast<float>(r->logicalHeight()) / k.y);
      return;
    }
  }
  const Input& in = Input::instance();
  // A 1 x 1 space means nobody told the input the window size yet: keep the reference canvas.
  if (in.pointerSpaceWidth() > 1 && in.pointerSpaceHeight() > 1)
    canvas_.setViewport(0, 0, in.pointerSpaceWidth(), in.pointerSpaceHeight());
}

float UiSystem::pixelsPerCanvasUnit() const {
  return static_cast<float>(Renderer::kLogicalWidth) / canvas_.size().x;
}

std::vector<UiElement> UiSystem::elements() const { return tree_.collect(scene_, canvas_); }

Entity* UiSystem::hitTest(Vec2 screen) const {
  return UiTree::hit(elements(), canvas_.screenToCanvas(screen));
}

Entity* UiSystem::pressedBy(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.press.get();
}

void UiSystem::update() {
  joinRenderSystem();
  followPointerSpace();
  // By index: a handler may reset the input, which appends the ups of every held pointer.
  const auto& events = Input::instance().pointerEvents();
  for (size_t i = 0; i < events.size(); ++i) handlePointer(events[i]);
}

void UiSystem::drawOverlay(Renderer& renderer) {
  followPointerSpace();
  UiDrawer::draw(renderer, elements(), drawnCanvas(renderer));
}

UiCanvas UiSystem::drawnCanvas(const Renderer& renderer) const {
  // The same canvas, its screen area carried into the renderer's pixels: an element is drawn
  // exactly where pointers find it, whatever the window's shape.
  UiCanvas logical = canvas_;
  const UiBox v = canvas_.viewport();
  const Vec2 a = renderer.windowToLogical(v.min), b = renderer.windowToLogical(v.max);
  logical.setViewport(a.x, a.y, b.x - a.x, b.y - a.y);
  return logical;
}

void UiSystem::handlePointer(PointerEvent e) {
  switch (e.phase) {
    case PointerEvent::Phase::Down:
      pointerDown(e);
      break;
    case PointerEvent::Phase::Move:
      pointerMove(e);
      break;
    case PointerEvent::Phase::Up:
      pointerUp(e);
      break;
  }
}

void UiSystem::pointerDown(const PointerEvent& e) {
  if (pointers_.count(e.pointerId)) {
    // Its up never came: finish that press first.
    PointerEvent up = e;
    up.phase = PointerEvent::Phase::Up;
    pointerUp(up);
  }
  Entity* over = hitTest(e.position());
  PointerState& st = pointers_[e.pointerId];
  st.press = UiEvents::firstHandler(over, false);
  st.drag = UiEvents::firstHandler(over, true);
  st.hover = st.press;
  st.downCanvas = canvas_.screenToCanvas(e.position());
  UiEvents::send(st.press.get(), [&](UiPointerHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::updateHover(PointerState& st, Entity* over, const PointerEvent& e) {
  Entity* now = UiEvents::firstHandler(over, false);
  Entity* before = st.hover.get();
  if (now == before) return;
  st.hover = now;
  UiEvents::send(before, [&](UiPointerHandler& h) { h.OnPointerExit(e); });
  UiEvents::send(now, [&](UiPointerHandler& h) { h.OnPointerEnter(e); });
}

void UiSystem::maybeStartDrag(PointerState& st, const PointerEvent& e) {
  if (st.dragging || !st.drag) return;
  if ((canvas_.screenToCanvas(e.position()) - st.downCanvas).length() < dragThreshold) return;
  st.dragging = true;
  if (st.press.get() != st.drag.get()) {
    // The drag belongs to something further up (a scroll view): the pressed element lets go.
    Entity* pressed = st.press.get();
    st.press.reset();
    st.clickable = false;
    UiEvents::send(pressed, [&](UiPointerHandler& h) { h.OnPointerUp(e); });
  }
  UiEvents::send(st.drag.get(), [&](UiPointerHandler& h) { h.OnBeginDrag(e); });
}

void UiSystem::pointerMove(const PointerEvent& e) {
  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;
  updateHover(it->second, hitTest(e.position()), e);
  // The map may have changed inside the handlers (a nested up/down); look the pointer up again.
  it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;
  maybeStartDrag(it->second, e);
  it = pointers_.find(e.pointerId);
  if (it == pointers_.end() || !it->second.dragging) return;
  UiEvents::send(it->second.drag.get(), [&](UiPointerHandler& h) { h.OnDrag(e); });
}

void UiSystem::pointerUp(const PointerEvent& e) {
  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;
  PointerState st = it->second;
  pointers_.erase(it);
  Entity* over = UiEvents::firstHandler(hitTest(e.position()), false);
  Entity* pressed = st.press.get();
  UiEvents::send(pressed, [&](UiPointerHandler& h) { h.OnPointerUp(e); });
  if (pressed && st.clickable && over == pressed)
    UiEvents::send(pressed, [&](UiPointerHandler& h) { h.OnPointerClick(e); });
  if (st.dragging) UiEvents::send(st.drag.get(), [&](UiPointerHandler& h) { h.OnEndDrag(e); });
  // The pointer leaves the screen with its last element.
  UiEvents::send(st.hover.get(), [&](UiPointerHandler& h) { h.OnPointerExit(e); });
}

}  // namespace eng
