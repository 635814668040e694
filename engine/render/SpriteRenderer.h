#pragma once
#include <string>

#include "engine/core/Colorable.h"
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace eng {

// Draws one sprite at its entity, tinted by its colour; fades and tints act on the colour.
class SpriteRenderer : public Component, public Drawable, public Colorable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(const std::string& spriteName) { setSprite(spriteName); }

  // By atlas name; an unknown name leaves no sprite (and logs once).
  void setSprite(const std::string& name);
  void setSprite(const Sprite* s) { sprite_ = s; }
  const Sprite* sprite() const { return sprite_; }

  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }

  bool flipX = false;
  bool flipY = false;

  // The sprite's size in world units with the entity's scale; (0, 0) without a sprite.
  Vec2 size() const;

  void draw(const DrawContext& ctx) override;

 private:
  const Sprite* sprite_ = nullptr;
  Color color_{};
};

}  // namespace eng
