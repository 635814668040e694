/*
 * Fills a skin's card whenever it is enabled, so a later change to the skin shows only at the next
 * enabling.
 */
#include "game/store/SkinItemView.h"

#include "engine/ui/UiImage.h"
#include "game/store/SkinObject.h"

namespace game {

void SkinItemView::OnEnable() {
  if (!skin) return;
  if (avatar)
    if (auto* img = avatar->getComponent<eng::UiImage>()) img->setSprite(skin->avatar);
  if (Buy) Buy->setActive(!skin->isbuy);
  if (txtSelected) txtSelected->setActive(skin->isbuy);
}

void SkinItemView::Onlick() {
  if (skin && skin->isbuy) skin->Use();
}

}  // namespace game
