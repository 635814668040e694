#pragma once
#include "engine/ui/UiLayout.h"

namespace eng {

class UiRect;

// One interface element as laid out this moment.
struct UiElement {
  UiRect* rect = nullptr;
  UiLayout layout;
  UiBox box;   // on the canvas
  UiBox clip;  // the element is drawn and hit only inside this
};

}  // namespace eng
