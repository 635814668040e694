#pragma once
#include <string>

#include "engine/core/Colorable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextAlign.h"
#include "engine/render/TextImage.h"

namespace eng {

// A text in the world at its entity, drawn like a sprite: `pixelsPerUnit` text pixels make one
// world unit, `pivot` (normalised, bottom-left origin) is the point on the entity's position.
class TextRenderer : public Component, public Drawable, public Colorable {
 public:
  std::string text;
  int fontSize = 16;     // pixels
  std::string fontFile;  // empty: Font::defaultFile()
  TextAlign align = TextAlign::Center;
  int wrapWidth = 0;  // pixels; 0: lines break at '\n' only
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 32;

  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }

  // Size of the current text in world units (before the entity's scale).
  Vec2 size();

  void draw(const DrawContext& ctx) override;

 private:
  Color color_{};
  TextImage image_;
  bool refresh();
};

}  // namespace eng
