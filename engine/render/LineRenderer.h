#pragma once
#include "engine/core/Colorable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace eng {

// A straight band between two points (a thread, a chain line), `width` world units across.
class LineRenderer : public Component, public Drawable, public Colorable {
 public:
  Vec2 start{0, 0};
  Vec2 end{0, 0};
  float width = 0.1f;
  // False: the points are in the entity's own frame and move with it.
  bool useWorldSpace = true;

  void setPositions(Vec2 a, Vec2 b) {
    start = a;
    end = b;
  }

  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }

  void draw(const DrawContext& ctx) override;

 private:
  Color color_{};
};

}  // namespace eng
