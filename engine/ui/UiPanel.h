#pragma once
#include "engine/core/Component.h"

namespace eng {

// A screen or dialog that is shown and hidden as a whole. A hidden panel takes no part in the
// interface: it is not drawn, its elements get no pointer events and its behaviours stand still.
class UiPanel : public Component {
 public:
  void show() { setShown(true); }
  void hide() { setShown(false); }
  void toggle() { setShown(!shown()); }
  void setShown(bool on);
  bool shown() const;
};

}  // namespace eng
