#pragma once
#include <string>

#include "engine/core/Colorable.h"
#include "engine/core/Component.h"
#include "engine/ui/RadialFill.h"

namespace eng {

// A picture on an interface element: a sprite by name stretched over the element's box, tinted by
// its colour; optionally shown only in part by a radial fill (a countdown ring). With no sprite it is
// a plain box of its colour.
class UiImage : public Component, public Colorable {
 public:
  enum class FillMethod { None, Radial360 };

  // Whether the image catches pointers over its box (and so hides what lies below it).
  bool raycastTarget = true;
  FillMethod fillMethod = FillMethod::None;
  RadialFill::Origin fillOrigin = RadialFill::Origin::Top;
  bool fillClockwise = true;

  void setSprite(const std::string& name) { sprite_ = name; }
  const std::string& sprite() const { return sprite_; }
  // A sprite shown instead of the image's own (a button's pressed picture); empty clears it.
  void setOverrideSprite(const std::string& name) { override_ = name; }
  const std::string& shownSprite() const { return override_.empty() ? sprite_ : override_; }

  Color color() const override { return color_; }
  void setColor(Color c) override { color_ = c; }
  // Multiplies the colour when drawn: a button's pressed and disabled looks, kept apart from the
  // colour so that tints and fades of the image survive them.
  void setTint(Color c) { tint_ = c; }
  Color tint() const { return tint_; }
  Color drawColor() const;

  // Sizes the element so that each sprite pixel is one renderer pixel; false without a sprite.
  bool setNativeSize();

  // 0 shows nothing, 1 the whole picture; only with FillMethod::Radial360.
  float fillAmount() const { return fill_; }
  void setFillAmount(float f);

 private:
  std::string sprite_, override_;
  Color color_{}, tint_{};
  float fill_ = 1;
};

}  // namespace eng
