/*
 * Builds the daily-reward panel from UI entities and hands the ones that change later to a
 * DailyReward behaviour. The root and its behaviour come first, because dayFrame stores each day's
 * entities in it and both buttons call it. The visible part is a separate panel below the root:
 * only that panel is hidden at the end, so the root that carries the behaviour stays active.
 */
#include "game/store/DailyRewardPanel.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/services/DialogText.h"
#include "game/services/ToastController.h"
#include "game/store/DailyReward.h"
#include "game/ui/PanelParts.h"

namespace game {

using eng::Entity;
using namespace panel;

namespace {

// Seven frames and six gaps make a row of 7 * 138 + 6 * 12 = 1038, which leaves 41 on either side
// of the 1120 wide board.
constexpr float kFrameWidth = 138, kFrameHeight = 210, kFrameGap = 12;
constexpr float kBarWidth = 560, kBarHeight = 26;
eng::UiText* inked(eng::UiText* t) {
  t->setColor(kDialogInk);
  return t;
}

void dayFrame(eng::Scene& s, DailyReward& d, Entity* row, int index) {
  // Index 3 is the middle of seven and lands on x = 0; with a step of 150 the row runs from -450
  // to 450. Another number of days needs another middle.
  const float x = (index - 3) * (kFrameWidth + kFrameGap);
  Entity* frame = picture(s, "DayFrame", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {kFrameWidth, kFrameHeight},
                          "ui_daily_frame");
  frame->name = "DayFrame" + std::to_string(index + 1);
  inked(label(*element(s, "DayTitle", frame, {0.5f, 1}, {0.5f, 1}, {0, -8}, {kFrameWidth, 34}), 24))->text =
      "Day " + std::to_string(index + 1);
  picture(s, "CoinIcon", frame, {0.5f, 0.62f}, {1, 0.5f}, {-4, 0}, {34, 34}, "ui_icon_coin");
  Entity* coins =
      text(s, "Coins", frame, {0.5f, 0.62f}, {0, 0.5f}, {0, 0}, {60, 34}, 26, eng::UiText::Align::Start);
  inked(coins->getComponent<eng::UiText>());
  picture(s, "GemIcon", frame, {0.5f, 0.36f}, {1, 0.5f}, {-4, 0}, {34, 34}, "ui_icon_gem");
  Entity* gems =
      text(s, "Gems", frame, {0.5f, 0.36f}, {0, 0.5f}, {0, 0}, {60, 34}, 26, eng::UiText::Align::Start);
  inked(gems->getComponent<eng::UiText>());
  Entity* check =
      picture(s, "Claimed", frame, {0.5f, 0.13f}, {0.5f, 0.5f}, {0, 0}, {46, 46}, "ui_item_check");
  check->name = "Claimed" + std::to_string(index + 1);
  check->setActive(false);
  // Stored by index, so day 1 is at 0. The amounts have no text yet; the behaviour reaches them
  // through these references.
  d.arrParentGift[index] = frame;
  d.arrImgGift[index] = check;
  d.txtDay_Coins[index] = coins;
  d.txtDay_Gems[index] = gems;
}

}  // namespace

// The button callbacks hold the bare pointer `d`, so they must not run once the root's component
// is gone; the buttons sit below that same root.
Entity* buildDailyRewardPanel(eng::Scene& s, Entity* parent) {
  Entity* root = fill(s, "DailyReward", parent);
  auto* d = root->addComponent<DailyReward>();
  d->isImgGift = art("ui_daily_frame_reached");
  d->toastPrefab = ToastController::kTemplate;
  d->toastParent = parent;

  Entity* panel = shadePanel(s, "daily", root);
  d->daily = panel;
  // Above the bottom of the view, where the banner advert goes.
  Entity* board = plate(s, panel, {1120, 540});
  board->getComponent<eng::UiRect>()->setPosition({0, 50});
  inked(label(*element(s, "DailyTitle", board, {0.5f, 1}, {0.5f, 1}, {0, -26}, {800, 60}), 46))->text =
      "Daily Reward";
  Entity* row = element(s, "Days", board, {0.5f, 0.55f}, {0.5f, 0.5f}, {0, 0},
                        {7 * kFrameWidth + 6 * kFrameGap, kFrameHeight});
  for (int i = 0; i < DailyReward::kDays; ++i) dayFrame(s, *d, row, i);

  Entity* bar = picture(s, "ProgressBack", board, {0.5f, 0.26f}, {0.5f, 0.5f}, {0, 0},
                        {kBarWidth, kBarHeight}, "ui_progress_back");
  // Without a sprite the bar gets a dark colour and the fill a green one, so that the two still
  // differ.
  if (bar->getComponent<eng::UiImage>()->sprite().empty())
    bar->getComponent<eng::UiImage>()->setColor({0.1f, 0.1f, 0.2f, 1});
  // Anchored by its left edge, so that a change of width moves only the right end.
  Entity* fillBar =
      picture(s, "_progress", bar, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kBarWidth, kBarHeight}, "ui_progress_fill");
  if (fillBar->getComponent<eng::UiImage>()->sprite().empty())
    fillBar->getComponent<eng::UiImage>()->setColor({0.3f, 0.8f, 0.3f, 1});
  picture(s, "ClockIcon", bar, {0, 0.5f}, {1, 0.5f}, {-10, 0}, {40, 40}, "ui_icon_clock");
  d->_progress = fillBar;
  d->progressBar = bar;
  // The full width is kept apart because the fill's own width changes with the progress.
  d->progressWidth = kBarWidth;

  Entity* button = plateButton(s, "timerButton", board, {0.5f, 0.11f}, {0, 0}, {380, 74}, "green",
                               DailyReward::kClaimText, [d] { d->rewardClicked(); });
  d->timerButton = button;
  // The caption is taken to be the button's first child; another child put before it would receive
  // the label texts instead.
  d->timeLabel = button->children().empty() ? nullptr : button->children().front();
  roundButton(s, "DailyClose", board, {1, 1}, {-44, -44}, 72, "close", [d] { d->Close(); });
  panel->setActive(false);
  return root;
}

}  // namespace game
