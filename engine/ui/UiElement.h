#pragma once
#include "engine/ui/UiLayout.h"

namespace eng {

class UiImage;
class UiText;
class UiRect;

// One interface element as laid out this moment.
struct UiElement {
  UiRect* rect = nullptr;
  UiLayout layout;
  UiBox box;   // on the canvas
  UiBox clip;  // the element is drawn and hit only inside this
  // What the element's entity draws, found when the tree last changed: its image and its text
  // (either may be null; drawn in the order of the components). `otherParts`: it has more than
  // one of a kind, and the drawer looks through its components itself.
  UiImage* image = nullptr;
  UiText* text = nullptr;
  bool textFirst = false;
  bool otherParts = false;
};

}  // namespace eng
