/*
 * Chooses between the locked and the playable look of a level's button from the saved keys, and
 * starts the level on a press. InitButton has to come first, because Unlock, the star lookup and
 * LoadLevel all work from the level number it stores. The playable path runs through Unlock, which
 * StartGame also calls later for a world's first level. LoadLevel passes the level on through
 * GameManager and then asks the engine for the game scene.
 */
#include "game/menu/LevelButton.h"

#include "engine/audio/MusicSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/level/GameManager.h"
#include "game/menu/LevelNumbering.h"
#include "game/menu/LevelStartEvent.h"
#include "game/menu/StaticStrings.h"
#include "game/services/Media.h"

namespace game {

namespace {

void setShown(const eng::Ref<eng::Entity>& e, bool on) {
  if (e) e->setActive(on);
}

}  // namespace

void LevelButton::InitButton(int level, eng::Vec2 position) {
  lvl = level;
  if (auto* r = entity().getComponent<eng::UiRect>()) r->setPosition(position);
  auto& prefs = eng::SettingsStore::instance();
  const int unlocked = prefs.getInt(LevelNumbering::levelKey(StaticStrings::PrefsUnlockedLevels, level));
  auto* image = entity().getComponent<eng::UiImage>();
  // Level 1 needs no saved key; a later level opens when its key holds a nonzero value, whatever
  // that value is.
  if (level < 2 || unlocked != 0 || StaticStrings::UnlockAllLevels) {
    Unlock();
    return;
  }
  setShown(textObject, false);
  setShown(castleImage, false);
  if (image) image->setSprite(lockedSprite);
  locked = true;
  setShown(stars, false);
}

void LevelButton::Unlock() {
  const bool castle = LevelNumbering::isCastleLevel(lvl);
  if (auto* image = entity().getComponent<eng::UiImage>()) image->setSprite(unlock);
  setShown(textObject, !castle);
  setShown(castleImage, castle);
  if (auto* t = textObject ? textObject->getComponent<eng::UiText>() : nullptr) t->text = std::to_string(lvl);
  locked = false;
  // A world bought in this menu opens its first level here: the stars a trial play of it earned
  // show at once, not only at the next visit to the menu.
  showStoredStars();
}

void LevelButton::showStoredStars() {
  const int starCount =
      eng::SettingsStore::instance().getInt(LevelNumbering::levelKey(StaticStrings::PrefsStars, lvl));
  // Hidden first, so that a count of 0 or one out of range leaves no stars from an earlier call on
  // show.
  setShown(stars, false);
  // A damaged star count shows no stars rather than a picture that is not there.
  if (starCount >= 1 && starCount <= static_cast<int>(starsSprites.size())) {
    setShown(stars, true);
    // Counts start at 1 and sprites at 0: two stars take starsSprites[1].
    if (auto* img = stars ? stars->getComponent<eng::UiImage>() : nullptr)
      img->setSprite(starsSprites[static_cast<size_t>(starCount - 1)]);
  }
}

void LevelButton::LoadLevel() {
  Media::DestroyBanner();
  if (locked) return;
  if (Media::InterstitialLoaded()) Media::Show(Media::Type::Interstitial, nullptr, nullptr);
  if (eng::Entity* music = scene().find("MenuController"))
    if (auto* source = music->getComponent<eng::MusicSource>()) source->stop();
  GameManager& g = GameManager::Instance();
  if (g.loadingGUIMenu) g.loadingGUIMenu->setActive(true);
  // Besides naming the level to play, this is what StartGame reads on the way back to bring the
  // level's world into view.
  g.CurrentLevel = lvl;
  LevelStartEvent::Log(lvl);
  if (eng::Engine* engine = scene().engine()) engine->loadScene("GameScene");
}

std::string LevelButton::shownNumber() const {
  if (!textObject || !textObject->activeSelf()) return "";
  auto* t = textObject->getComponent<eng::UiText>();
  return t ? t->text : "";
}

int LevelButton::shownStars() const {
  if (!stars || !stars->activeSelf()) return 0;
  auto* img = stars->getComponent<eng::UiImage>();
  // Works back from the sprite on show, not from the saved count: a match at index 2 means 3
  // stars. A missing image or an unlisted sprite gives 0.
  for (size_t i = 0; img && i < starsSprites.size(); ++i)
    if (img->sprite() == starsSprites[i]) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace game
