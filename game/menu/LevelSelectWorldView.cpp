/*
 * Builds the button grid of one world and slides the panel around it to change worlds. Init stores
 * the world's index, counted from 0, and then creates the buttons, each of which is also entered
 * in the menu's list so that StartGame can find it by level number. A slide moves the parent panel
 * with a tween, puts it back at the end and leaves the choice of what to show next to the menu.
 * The flag that blocks a second slide lives in GameManager, so the views of all worlds share it.
 */
#include "game/menu/LevelSelectWorldView.h"

#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/level/GameManager.h"
#include "game/menu/LevelButton.h"
#include "game/menu/LevelNumbering.h"
#include "game/menu/StartGame.h"
#include "game/menu/StaticStrings.h"

namespace game {

namespace {

constexpr float kCellWidth = 150, kCellHeight = 105;

}  // namespace

// Centres the grid on the origin with row 0 at the top: row 0, column 0 gives x = (0 - 2) * 150 =
// -300 and y = (1.5 - 0) * 105 = 157.5, and row 3, column 4 gives 300 and -157.5.
eng::Vec2 LevelSelectWorldView::cellPosition(int row, int column) {
  return {(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kCellWidth,
          ((kRows - 1) * 0.5f - static_cast<float>(row)) * kCellHeight};
}

void LevelSelectWorldView::Init(int index) {
  index_ = index;
  if (!backgroundSprites.empty() && BackgroundObject) {
    // An index with no backdrop of its own, negative ones included, takes the last one in the
    // list.
    const size_t k = index >= 0 && static_cast<size_t>(index) < backgroundSprites.size()
                         ? static_cast<size_t>(index)
                         : backgroundSprites.size() - 1;
    if (auto* img = BackgroundObject->getComponent<eng::UiImage>()) img->setSprite(backgroundSprites[k]);
  }
  if (auto* t = title ? title->getComponent<eng::UiText>() : nullptr)
    t->text = "World " + std::to_string(index + 1);
  InitButtons();
  if (index == LevelNumbering::worldCount() - 1 && nextButton) nextButton->setActive(false);
}

void LevelSelectWorldView::InitButtons() {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // With index_ 1, row 2 and column 3 this is 20 + 10 + 3 + 1 = level 34.
      const int n = LevelNumbering::LevelsPerWorld * index_ + kColumns * row + column + 1;
      // Numbers rise along the grid, so the first one past the end finishes it; the last world may
      // be only partly filled.
      if (n > StaticStrings::LevelsCount) return;
      eng::Entity* e = scene().instantiate(buttonPrefab, {0, 0, 0}, transform.get());
      auto* button = e ? e->getComponent<LevelButton>() : nullptr;
      if (!button) return;
      button->InitButton(n, cellPosition(row, column));
      if (menu) {
        // Level n sits in slot n - 1, the rule StartGame uses to look it up. The list grows as
        // needed, so the worlds can be built in any order.
        if (menu->BtnLevel.size() < static_cast<size_t>(n)) menu->BtnLevel.resize(static_cast<size_t>(n));
        menu->BtnLevel[static_cast<size_t>(n - 1)] = button;
      }
    }
  }
}

void LevelSelectWorldView::NextWorld() { slide(1); }

void LevelSelectWorldView::PrevWorld() { slide(-1); }

void LevelSelectWorldView::slide(int direction) {
  GameManager& g = GameManager::Instance();
  if (!g.canSlideWorlds) return;  // a press during a slide is ignored
  eng::Entity* panel = transform ? transform->parent() : nullptr;
  auto* rect = panel ? panel->getComponent<eng::UiRect>() : nullptr;
  if (!rect) return;
  // Taken only after the panel is known to exist: an early return past this point would leave the
  // flag false and block every later slide.
  g.canSlideWorlds = false;
  const float x0 = rect->position().x;
  const float s = panel->localScale().x;
  // The target counts worlds from 1, index_ from 0: from index 1, Next gives 3 and Prev gives 1.
  slideTarget_ = index_ + 1 + direction;
  tweens()
      .value(&entity(), x0, x0 - static_cast<float>(direction) * kSlideDistance * s, kSlideSeconds)
      .ease(eng::Ease::InOutExpo)
      .onUpdate([this](float v) { ApplySlide(v); })
      .onComplete([this, x0] {
        enableCanSlideWorlds();
        ApplySlide(x0);  // back in place for the next time this world opens
        if (menu) menu->ShowWorld(slideTarget_);
      });
}

void LevelSelectWorldView::ApplySlide(float position) {
  eng::Entity* panel = transform ? transform->parent() : nullptr;
  if (auto* rect = panel ? panel->getComponent<eng::UiRect>() : nullptr)
    rect->setPosition({position, rect->position().y});
}

void LevelSelectWorldView::enableCanSlideWorlds() { GameManager::Instance().canSlideWorlds = true; }

void LevelSelectWorldView::Closemap() {
  if (menu && menu->BG) menu->BG->setActive(false);
  if (menu) menu->Closemap();
}

}  // namespace game
