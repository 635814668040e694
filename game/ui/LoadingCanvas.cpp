/*
 * Fills the loading screen the first time it is enabled: the banner advert is taken down, the
 * picture is chosen from the current level and the caption is written. Later enables change
 * nothing.
 */
#include "game/ui/LoadingCanvas.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/services/Media.h"

namespace game {

std::string LoadingCanvas::pictureFor(int level) const {
  if (level < 1) return "";
  // Twenty levels share a world: 1 to 20 give 0, 21 gives 1, 80 gives 3.
  const size_t world = static_cast<size_t>((level - 1) / 20);
  return world < backgrounds.size() ? backgrounds[world] : "";
}

void LoadingCanvas::OnEnable() {
  if (shownOnce_) return;
  shownOnce_ = true;
  Media::DestroyBanner();
  const std::string picture = pictureFor(GameManager::Instance().CurrentLevel);
  // An empty name leaves the image as it was.
  if (auto* image = background ? background->getComponent<eng::UiImage>() : nullptr;
      image && !picture.empty())
    image->setSprite(picture);
  if (auto* label = text ? text->getComponent<eng::UiText>() : nullptr)
    label->text = StaticStrings::loadingText;
}

}  // namespace game
