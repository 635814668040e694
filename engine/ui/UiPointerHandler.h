#pragma once
#include "engine/input/PointerEvent.h"

namespace eng {

// Implemented by components that take pointer events of their interface element (mix it into a
// Behaviour). Positions are screen positions (UiRect::screenToLocal maps them into the element).
//
// Per pointer: Down goes to the first handler found from the topmost element under the pointer up
// through its parents; that element gets the Up too, wherever the pointer is lifted, and a Click if
// it is lifted over it. Enter and Exit follow the pointer from element to element while it is held.
// Drags go to the first handler from the pressed element up whose handlesDrag() is true, once the
// pointer has moved past the drag threshold; if that is not the pressed element (a button inside a
// scroll view), the pressed element gets its Up then and no Click.
class UiPointerHandler {
 public:
  virtual ~UiPointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  virtual void OnPointerEnter(const PointerEvent& /*e*/) {}
  virtual void OnPointerExit(const PointerEvent& /*e*/) {}
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
  virtual void OnDrag(const PointerEvent& /*e*/) {}
  virtual void OnEndDrag(const PointerEvent& /*e*/) {}
  // False lets drags pass to a handler further up (buttons let their scroll view scroll).
  virtual bool handlesDrag() const { return true; }
};

}  // namespace eng
