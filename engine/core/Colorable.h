#pragma once
#include "engine/core/Math.h"

namespace eng {

// A component with a colour that fade and tint tweens can drive (sprites, images, texts).
class Colorable {
 public:
  virtual ~Colorable() = default;
  virtual Color color() const = 0;
  virtual void setColor(Color c) = 0;
};

}  // namespace eng
