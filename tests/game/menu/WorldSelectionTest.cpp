/*
 * Plays the way from the start menu to a level: swiping the world carousel, opening a world,
 * sliding to its neighbours, and doing much the same with keys. Saved values are written before
 * the menu loads; then input goes through the fixture's frame loop, and the tests read back the
 * focus, the open world and the buttons. Worlds are counted in two ways: focused() and arrmap
 * start at 0, while openWorld() and the card names start at 1, and openWorld() is 0 when no world
 * is open.
 */
#include <string>
#include <vector>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/menu/LevelSelectWorldView.h"
#include "game/menu/MenuFocus.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

class WorldSelection : public MenuFixture {
 protected:
  // An ASSERT that fails inside tap() ends only tap(), so the test itself runs on from whatever
  // screen is showing.
  void openMapScreen() {
    start();
    tap("PlayButton");
  }
  // The position is the one set on the card's rectangle, not a screen point, so the focused card's
  // resting place reads as 0. The card must exist, as find() gives null for an unknown name.
  float cardX(int world) {
    return find("WorldCard" + std::to_string(world))->getComponent<eng::UiRect>()->position().x;
  }
};

TEST_F(WorldSelection, ASwipeNeedsMoreThanThirtyUnitsAndStopsAtTheEnds) {
  openMapScreen();
  const float pitch = carousel().wide + 100;
  EXPECT_EQ(carousel().focused(), 0);
  drag(-30);  // not quite a swipe: back to world 1
  EXPECT_EQ(carousel().focused(), 0);
  EXPECT_NEAR(cardX(1), 0, 0.01);
  drag(-31);
  EXPECT_EQ(carousel().focused(), 1);
  EXPECT_NEAR(cardX(2), 0, 0.01) << "the focused card glides to where world 1's started";
  EXPECT_EQ(menu().openWorld(), 0) << "a swipe that starts on a card does not open it";
  // Two of these swipes reach the last card (focus 1 to 2 to 3) and the other two must leave it
  // there. On the way back three of the five do the moving.
  for (int i = 0; i < 4; ++i) drag(-80);
  EXPECT_EQ(carousel().focused(), 3);
  EXPECT_NEAR(cardX(4), 0, 0.01);
  for (int i = 0; i < 5; ++i) drag(80);
  EXPECT_EQ(carousel().focused(), 0);
  EXPECT_NEAR(cardX(1), 0, 0.01);
  EXPECT_NEAR(cardX(2), pitch, 0.01);
  // The focused card stands out: twice the size, fully opaque; the others are dim.
  EXPECT_NEAR(find("WorldCard1")->localScale().x, 2, 0.01);
  EXPECT_NEAR(find("WorldCard2")->localScale().x, 1, 0.01);
  EXPECT_FLOAT_EQ(find("WorldCard2")->getComponent<eng::UiImage>()->color().a, 0.2f);
}

TEST_F(WorldSelection, AnUnboughtWorldsCardShowsItsBuyAndTrialButtonsAndDoesNotOpen) {
  // Only world 3 is bought here. World 1 has no such key and must be clickable all the same.
  prefs.setInt("buymap3", 1);
  prefs.setInt("levelunlock", 41);
  openMapScreen();
  auto clickable = [&](int w) {
    return find("WorldCard" + std::to_string(w))->getComponent<eng::UiButton>()->interactable();
  };
  EXPECT_TRUE(clickable(1));
  EXPECT_FALSE(clickable(2));
  drag(-50);
  EXPECT_FALSE(clickable(2)) << "world 2 is not bought";
  EXPECT_TRUE(shown("BuyWorld2"));
  EXPECT_TRUE(shown("TrialWorld2"));
  EXPECT_FALSE(shown("BuyWorld3"));
  drag(-50);
  EXPECT_TRUE(clickable(3));
  EXPECT_FALSE(shown("BuyWorld3"));
  EXPECT_FALSE(shown("BuyWorld2"));
  EXPECT_FALSE(find("WorldCard3")->findChild("Lock")->activeSelf()) << "bought: no lock";
  tap("WorldCard3");
  EXPECT_EQ(menu().openWorld(), 3);
  EXPECT_FALSE(carousel().enabled()) << "the carousel rests while a world is open";
  tap("CloseMap");
  EXPECT_EQ(menu().openWorld(), 0);
  EXPECT_TRUE(carousel().enabled());
  EXPECT_FALSE(shown("BG"));
}

TEST_F(WorldSelection, LevelButtonsShowLocksCastlesAndStars) {
  prefs.setInt("UNLOCKED_LEVELS2", 1);
  // Level 1 gets stars but no UNLOCKED_LEVELS1, and still has to show as open.
  prefs.setInt("STARS1", 3);
  prefs.setInt("STARS2", 2);
  prefs.setInt("UNLOCKED_LEVELS7", 5);  // any value but 0 unlocks
  prefs.setInt("STARS7", 0);
  prefs.setInt("UNLOCKED_LEVELS10", 1);
  prefs.setInt("STARS10", 1);
  prefs.setInt("STARS3", 3);  // stars of a locked level are not shown
  prefs.setInt("UNLOCKED_LEVELS4", 1);
  prefs.setInt("STARS4", 7);  // a damaged count shows none
  prefs.setInt("UNLOCKED_LEVELS21", 1);
  openMapScreen();
  struct Case {
    int level;
    bool locked;
    const char* number;
    bool castle;
    int stars;
  } cases[] = {
      {1, false, "1", false, 3}, {2, false, "2", false, 2},   {3, true, "", false, 0},
      {4, false, "4", false, 0}, {7, false, "7", false, 0},   {10, false, "", true, 1},
      {20, true, "", false, 0},  {21, false, "21", false, 0}, {30, true, "", false, 0},
      {80, true, "", false, 0},
  };
  ASSERT_EQ(menu().BtnLevel.size(), 80u);
  for (const Case& c : cases) {
    game::LevelButton* b = levelButton(c.level);
    ASSERT_TRUE(b) << c.level;
    EXPECT_EQ(b->lvl, c.level);
    EXPECT_EQ(b->locked, c.locked) << c.level;
    EXPECT_EQ(b->shownNumber(), c.number) << c.level;
    // activeSelf() reads the castle's own flag, which does not depend on a level view being open;
    // none has been opened here.
    EXPECT_EQ(b->castleImage->activeSelf(), c.castle) << c.level;
    EXPECT_EQ(b->shownStars(), c.stars) << c.level;
  }
}

TEST_F(WorldSelection, APlayableButtonStartsItsLevelAndALockedOneDoesNothing) {
  prefs.setInt("Trial_Map", 0);
  openMapScreen();
  tap("WorldCard1");
  ASSERT_EQ(menu().openWorld(), 1);
  // Level buttons are reached by number, so the press is queued by hand instead of through tap(),
  // which wants a name.
  const eng::Vec2 locked = screenOf(levelButton(2)->entity());
  pointer(eng::PointerEvent::Phase::Down, locked);
  frames(1);
  pointer(eng::PointerEvent::Phase::Up, locked);
  // One frame more than the playable button gets below, so that a late load would still be
  // counted.
  frames(2);
  EXPECT_EQ(levelLoads, 0);
  // Worked out before the press, because levelButton() looks in the current scene and this tap
  // asks for another one.
  const eng::Vec2 first = screenOf(levelButton(1)->entity());
  pointer(eng::PointerEvent::Phase::Down, first);
  frames(1);
  pointer(eng::PointerEvent::Phase::Up, first);
  frames(1);
  EXPECT_EQ(levelLoads, 1);
  EXPECT_EQ(hub.CurrentLevel, 1);
  EXPECT_FALSE(prefs.hasKey("Trial_Map") && prefs.getInt("Trial_Map") != 0) << "a normal play";
}

TEST_F(WorldSelection, TheNextAndPreviousButtonsSlideToTheNeighbourWorldOnceAtATime) {
  prefs.setInt("levelunlock", 41);
  prefs.setInt("buymap2", 1);
  prefs.setInt("buymap3", 1);
  openMapScreen();
  menu().OpenMap1();
  tap("NextWorld");
  tap("NextWorld");  // during the slide: ignored
  EXPECT_EQ(menu().openWorld(), 1);
  runFor(0.4);
  // One step for two taps: the second was dropped, not kept for later.
  EXPECT_EQ(menu().openWorld(), 2);
  EXPECT_TRUE(hub.canSlideWorlds);
  tap("NextWorld");
  runFor(0.5);
  EXPECT_EQ(menu().openWorld(), 3);
  // World 4 is not bought: the next button leads to its card on the map.
  tap("NextWorld");
  runFor(0.5);
  EXPECT_EQ(menu().openWorld(), 0);
  EXPECT_EQ(carousel().focused(), 3);
  frames(1);
  EXPECT_TRUE(shown("BuyWorld4"));
  EXPECT_FALSE(shown("PrevWorld"));
  menu().OpenMap3();
  tap("PrevWorld");
  runFor(0.5);
  EXPECT_EQ(menu().openWorld(), 2);
  // The view slid back into its place for the next time it opens.
  EXPECT_FLOAT_EQ(find("Content")->getComponent<eng::UiRect>()->position().x, 0);
  // World 4's view has no next button.
  auto* view4 = menu().arrmap[3]->getComponent<game::LevelSelectWorldView>();
  // World 4's view is not open here, so the buttons' own flags are read; shown() would also need
  // their parents to be active.
  EXPECT_FALSE(view4->nextButton->activeSelf());
  EXPECT_TRUE(view4->prevButton->activeSelf());
}

TEST_F(WorldSelection, KeysAndThePadMoveTheFocusAndPress) {
  start();
  // Looked up anew on each call, so it gives the focus of that moment. It can be null, hence the
  // ASSERT before the first use.
  auto focus = [&] { return find("MenuRoot")->getComponent<game::MenuFocus>()->focused(); };
  key(SDL_SCANCODE_DOWN);  // the first arrow finds the button in the middle
  ASSERT_TRUE(focus());
  EXPECT_EQ(focus()->name, "PlayButton");
  EXPECT_GT(focus()->localScale().x, 1.05f) << "the focused button stands out";
  key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(focus()->name, "FreeGemsButton");
  key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(focus()->name, "CoinsButton");
  key(SDL_SCANCODE_LEFT);
  key(SDL_SCANCODE_LEFT);
  EXPECT_EQ(focus()->name, "ShopButton");
  EXPECT_FLOAT_EQ(find("FreeGemsButton")->localScale().x, 1.0f) << "the focus let go of it";
  pendingKeys.push_back({SDL_SCANCODE_UP, true});
  frames(1);
  pendingKeys.push_back({SDL_SCANCODE_UP, false});
  frames(1);
  EXPECT_EQ(focus()->name, "PlayButton");
  key(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(shown("LevelSelectGUI"));
  key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(carousel().focused(), 1);
  key(SDL_SCANCODE_LEFT);
  // World 1 already has the focus when this second press comes, and the carousel must not go past
  // it. The glide then runs out before the card is pressed.
  key(SDL_SCANCODE_LEFT);
  runFor(0.4);
  EXPECT_EQ(carousel().focused(), 0);
  key(SDL_SCANCODE_SPACE);  // world 1's card has the focus
  EXPECT_EQ(menu().openWorld(), 1);
  // In the level view the arrows walk the grid; Space on a playable level starts it.
  key(SDL_SCANCODE_DOWN);
  ASSERT_TRUE(focus());
  // Going left and up leads to level 1 from wherever the arrow landed in the grid, so the test
  // need not know that button. Four rounds are the limit, and the ASSERT below catches a walk that
  // did not arrive.
  for (int i = 0; i < 4 && focus() != &levelButton(1)->entity(); ++i) {
    key(SDL_SCANCODE_LEFT);
    pendingKeys.push_back({SDL_SCANCODE_UP, true});
    frames(1);
    pendingKeys.push_back({SDL_SCANCODE_UP, false});
    frames(1);
  }
  ASSERT_EQ(focus(), &levelButton(1)->entity());
  key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(focus(), &levelButton(2)->entity());
  key(SDL_SCANCODE_SPACE);  // locked: nothing
  EXPECT_EQ(levelLoads, 0);
  // Escape goes back one screen at a time: first from the level view to the map, then out of the
  // map.
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(menu().openWorld(), 0);
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(shown("LevelSelectGUI"));
}

}  // namespace
