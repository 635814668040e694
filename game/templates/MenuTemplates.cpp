/*
 * Builds the menu's level button and world view as entity trees, and registers each builder under
 * the name it is asked for by. A builder creates the entities, then stores pointers to them in the
 * fields of its own component, so that component can later change children it did not create.
 * Clicks come back to the component through lambdas holding plain pointers.
 */
#include "game/templates/MenuTemplates.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/menu/LevelButton.h"
#include "game/menu/LevelSelectWorldView.h"
#include "game/menu/StartGame.h"
#include "game/ui/PanelParts.h"

namespace game {

namespace {

using eng::Entity;
using namespace panel;

Entity* buildLevelButton(eng::Scene& s) {
  Entity* e = element(s, "LevelButton", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 90});
  e->addComponent<eng::UiImage>()->setSprite(art("ui_level_button_locked"));
  auto* button = e->addComponent<LevelButton>();
  button->unlock = art("ui_level_button");
  button->lockedSprite = art("ui_level_button_locked");
  button->starsSprites = {art("ui_stars_1"), art("ui_stars_2"), art("ui_stars_3")};
  auto* click = e->addComponent<eng::UiButton>();
  // The handler sits on the same entity as `button`, so the two live together; `scene` is also a
  // plain pointer and must outlive the button.
  click->onClick = [scene = &s, button] {
    playButtonClick(*scene);
    button->LoadLevel();
  };
  Entity* number = text(s, "Number", e, {0.5f, 0.55f}, {0.5f, 0.5f}, {0, 0}, {84, 56}, 36);
  number->getComponent<eng::UiText>()->setColor({0.25f, 0.16f, 0.08f, 1});
  button->textObject = number;
  Entity* castle =
      picture(s, "Castle", e, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 90}, "ui_level_button_castle");
  // Hidden at first, like the stars below, so a new button shows just the locked art and its
  // number.
  castle->setActive(false);
  button->castleImage = castle;
  Entity* stars = picture(s, "Stars", e, {0.5f, 0}, {0.5f, 0.5f}, {0, 2}, {84, 31}, "ui_stars_1");
  stars->setActive(false);
  button->stars = stars;
  return e;
}

Entity* buildWorldView(eng::Scene& s) {
  Entity* root = fill(s, "LevelSelectWorldView", nullptr);
  auto* view = root->addComponent<LevelSelectWorldView>();
  Entity* content = fill(s, "Content", root);
  Entity* board = element(s, "Board", content, {0.5f, 0.465f}, {0.5f, 0.5f}, {0, 0}, {880, 540});
  auto* boardImage = board->addComponent<eng::UiImage>();
  boardImage->setSprite(art("ui_panel"));
  Entity* backdrop = element(s, "Backdrop", board, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -8}, {800, 460});
  // Gets no sprite here; the candidates go into backgroundSprites below. It is no raycast target,
  // so it does not take clicks meant for what lies behind it.
  backdrop->addComponent<eng::UiImage>()->raycastTarget = false;
  view->BackgroundObject = backdrop;
  for (const char* w : {"ui_loading_w1", "ui_loading_w2", "ui_loading_w3", "ui_loading_w4"})
    view->backgroundSprites.push_back(art(w));
  view->title = text(s, "Title", board, {0.5f, 1}, {0.5f, 1}, {0, -8}, {500, 56}, 40);
  Entity* grid = element(s, "Grid", board, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -25}, {750, 420});
  view->transform = grid;
  // Both arrows share the board's anchor height of 0.465. The board is 880 wide, so its edge is
  // 440 from the centre, and an offset of 520 puts the arrows outside it.
  view->prevButton = roundButton(s, "PrevWorld", content, {0.5f, 0.465f}, {-520, 0}, 96, "prev",
                                 [view] { view->PrevWorld(); });
  view->nextButton = roundButton(s, "NextWorld", content, {0.5f, 0.465f}, {520, 0}, 96, "next",
                                 [view] { view->NextWorld(); });
  roundButton(s, "CloseMap", board, {1, 1}, {-10, -10}, 84, "close", [view] { view->Closemap(); });
  return root;
}

}  // namespace

void registerMenuTemplates(eng::TemplateRegistry& registry) {
  registry.add("LevelButton", buildLevelButton);
  registry.add("levelSelectWorldView", buildWorldView);
}

}  // namespace game
