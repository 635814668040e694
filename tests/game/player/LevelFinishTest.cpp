#include <climits>
#include <string>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/templates/LevelTemplates.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

// A level with the real goal from its template at x = 40 (the course's ground stops short of it),
// the interface, and the player walking or placed into the flag.
class LevelFinish : public PlayerFixture {
 protected:
  static constexpr float kFlagX = 40;
  eng::SettingsStore& prefs = eng::SettingsStore::instance();

  void SetUp() override {
    PlayerFixture::SetUp();
    game::registerLevelTemplates(engine.templates());
    game::registerPlayerTemplates(engine.templates());  // the real player over the stand-in
    options.interface = true;
    options.groundTo = kFlagX - 2;
    extraContent = [](eng::Scene& s) { s.instantiate("levelFinishPrefab", {kFlagX, 0.8f, 0}); };
  }
  game::GameMenusController& menus() { return *hub.gameMenusController; }
  eng::Entity* named(const char* name) {
    eng::Entity* found = nullptr;
    scene().forEachEntity([&](eng::Entity& e) {
      if (!found && e.name == name) found = &e;
    });
    return found;
  }
  std::string uiText(const char* name) {
    eng::Entity* e = named(name);
    auto* t = e ? e->getComponent<eng::UiText>() : nullptr;
    return t ? t->text : "<none>";
  }
  bool panelShown() { return named("LevelFinishGUI")->activeInHierarchy(); }
  bool starLit(const char* star) {
    return named(star)->getComponent<eng::UiImage>()->sprite() == menus().StarEnabledSprite;
  }
  // Holds the player still in the air at (x, y); the flag's trigger takes it at the next step.
  void placeAt(float x, float y) {
    body().setGravityScale(0);
    body().setVelocity({0, 0});
    player().entity().setPosition({x, y, 0});
  }
  void startLevel(int level) {
    options.level = level;
    start();
    play();
  }
  // The gem totals the panel shows, each once, in order, until it stops changing.
  std::vector<std::string> gemCountUp() {
    std::vector<std::string> shown;
    for (int i = 0; i < 200; ++i) {
      const std::string t = uiText("GemFinishText");
      if (shown.empty() || shown.back() != t) shown.push_back(t);
      frames(1);
    }
    return shown;
  }
};

TEST_F(LevelFinish, TheFlagPaysForTheHeightAtWhichItIsTouched) {
  struct Case {
    float y;  // the player's feet; the height on the pole is y - 0.8 + 7
    int bonus;
  };
  for (const Case c : {Case{2.4f, 2500}, Case{2.3f, 2000}, Case{1.0f, 2000}, Case{-0.5f, 1500},
                       Case{-2.0f, 1000}, Case{-2.2f, 500}, Case{-5.0f, 500}}) {
    SCOPED_TRACE("height " + std::to_string(c.y - 0.8f + 7));
    startLevel(3);
    hub.score = 1200;
    placeAt(kFlagX - 0.5f, c.y);
    frames(3);
    ASSERT_TRUE(player().isLevelFinished());
    EXPECT_EQ(hub.score, 1200 + c.bonus);
    // The HUD is gone; the bonus floats up from above the player.
    EXPECT_FALSE(named("MainGUI")->activeInHierarchy());
    eng::Entity* text = named("FinishScoreText");
    EXPECT_EQ(text->getComponent<eng::TextRenderer>()->text, std::to_string(c.bonus));
    EXPECT_NEAR(text->position().y, c.y + 3, 0.2f);
    runFor(1.0);
    EXPECT_NEAR(text->position().y, c.y + 7, 0.05f);
    runFor(0.5);
    EXPECT_NEAR(text->getComponent<eng::TextRenderer>()->color().a, 0.0f, 0.01f);
  }
}

TEST_F(LevelFinish, WalkingIntoTheFlagSlidesDownWalksIntoTheCastleAndOpensThePanel) {
  prefs.setInt("COINS", 7);
  startLevel(12);
  eng::Entity* flag = named("WavingFlag");
  const float flagY = flag->position().y;
  hub.maxScore = 10000;
  hub.score = 6500;
  press(SDL_SCANCODE_RIGHT);
  ASSERT_GE(until([&] { return player().isLevelFinished(); }, 600), 0);
  const int timeLeft = player().time;
  release(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(hub.score, 6500 + 1500);  // touched from the ground: height 6.2
  // The slide: beside the pole, down to its bottom in about a second, while the flag comes down.
  frames(1);
  EXPECT_FLOAT_EQ(pos().x, kFlagX - 0.75f);
  runFor(1.05);
  EXPECT_NEAR(pos().y, -6.92f, 0.01f);
  runFor(1.0);
  EXPECT_NEAR(flag->position().y, flagY - 8.75f, 0.01f);
  // The goal is drawn where the sequence goes: the flag ends just above the pole's bottom, the
  // castle's door (the middle of its foot) where the walk ends.
  EXPECT_NEAR(flag->position().y, -6.92f + 0.5f, 0.01f);
  EXPECT_NEAR(named("Castle")->position().x, kFlagX + 14.6f, 0.001f);
  EXPECT_NEAR(named("Castle")->position().y, -6.92f, 0.001f);
  // The walk to the castle's door, then the fade.
  runFor(1.1);
  EXPECT_NEAR(pos().x, kFlagX + 14.6f, 0.01f);
  EXPECT_NEAR(pos().y, -6.92f, 0.01f);
  EXPECT_FALSE(panelShown());
  ASSERT_GE(until([&] { return panelShown(); }, 120), 0);
  EXPECT_EQ(player().time, timeLeft);      // the timer stood still from the flag on
  EXPECT_EQ(eng::Time::timeScale(), 1.0);  // the free-coins gift comes first and runs the clock again

  EXPECT_EQ(prefs.getInt("POINTS12"), 8000);
  EXPECT_EQ(prefs.getInt("STARS12"), 3);
  EXPECT_EQ(prefs.getInt("MAX_UNLOCKED_LVL"), 13);
  EXPECT_EQ(prefs.getInt("UNLOCKED_LEVELS13"), 1);
  EXPECT_EQ(prefs.getInt("GEMS"), 20 + 20);
  EXPECT_EQ(prefs.getString("PLAYER_STATE"), "1;12");
  EXPECT_EQ(uiText("CoinFinishText"), "Coin: \n 7");
  EXPECT_EQ(uiText("ScoreLevelFinishText"), "Score:\n8000");
  EXPECT_TRUE(starLit("Star1"));
  EXPECT_TRUE(starLit("Star2"));
  EXPECT_TRUE(named("NextLevelButton")->getComponent<eng::UiButton>()->interactable());
  EXPECT_FALSE(hub.checkpointReached);

  // The count-up runs on while the game is paused; nothing is paid twice however long it stays.
  runFor(3);
  EXPECT_EQ(uiText("GemFinishText"), "Gem: \n 40");
  EXPECT_EQ(prefs.getInt("GEMS"), 40);
  player().LevelFinished(false);  // a late second call (a boss, a stray event) changes nothing
  EXPECT_EQ(prefs.getInt("GEMS"), 40);
}

TEST_F(LevelFinish, TheResultStoresTheBestScoreStarsUnlocksAndGems) {
  struct Case {
    const char* what;
    int level, score;
    bool trial;
    int storedPoints;  // -1: none
    int stars, pointsAfter, maxUnlockedAfter, gemsPaid;
    const char* unlockedKey;
  };
  const Case cases[] = {
      {"1 star just below 60%", 3, 5999, false, -1, 1, 5999, 4, 20 + 30, "UNLOCKED_LEVELS4"},
      {"2 stars at 60%", 3, 6000, false, -1, 2, 6000, 4, 50, "UNLOCKED_LEVELS4"},
      {"2 stars just below 75%", 3, 7499, false, -1, 2, 7499, 4, 50, "UNLOCKED_LEVELS4"},
      {"3 stars at 75%", 3, 7500, false, -1, 3, 7500, 4, 50, "UNLOCKED_LEVELS4"},
      {"a lower replay keeps the best but pays again", 3, 6000, false, 9000, 0, 9000, 4, 50,
       "UNLOCKED_LEVELS4"},
      {"level 20: the world's 20, no place gift", 20, 7000, false, -1, 2, 7000, 21, 20, "UNLOCKED_LEVELS21"},
      {"level 21: 30 and 10", 21, 7000, false, -1, 2, 7000, 22, 30 + 10, "UNLOCKED_LEVELS22"},
      {"level 80 unlocks no level 81 but still marks it", 80, 7000, false, -1, 2, 7000, 0, 50,
       "UNLOCKED_LEVELS81"},
      {"a trial pays the place gift only and unlocks nothing", 23, 8000, true, -1, 3, 8000, 0, 30, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::SettingsStore::open("");
    if (c.storedPoints >= 0) {
      prefs.setInt("POINTS" + std::to_string(c.level), c.storedPoints);
      prefs.setInt("STARS" + std::to_string(c.level), 3);
    }
    prefs.setInt("Trial_Map", c.trial ? 1 : 0);
    prefs.setInt("GEMS", 1000);
    startLevel(c.level);
    hub.maxScore = 10000;
    hub.score = c.score;
    player().LevelFinished(false);  // the way a beaten boss ends its level
    const std::string n = std::to_string(c.level);
    EXPECT_EQ(prefs.getInt("POINTS" + n), c.pointsAfter);
    EXPECT_EQ(prefs.getInt("STARS" + n), c.storedPoints >= 0 ? 3 : c.stars);
    EXPECT_EQ(prefs.getInt("MAX_UNLOCKED_LVL"), c.maxUnlockedAfter);
    if (c.unlockedKey) {
      EXPECT_EQ(prefs.getInt(c.unlockedKey), 1);
    }
    if (c.trial) {
      EXPECT_FALSE(prefs.hasKey("UNLOCKED_LEVELS" + std::to_string(c.level + 1)));
    }
    EXPECT_EQ(prefs.getInt("GEMS"), 1000 + c.gemsPaid);
    EXPECT_EQ(prefs.getString("PLAYER_STATE"), "1;" + n);
    // The panel lights the stars of this finish, whatever was stored before.
    const int stars = c.score < 6000 ? 1 : c.score < 7500 ? 2 : 3;
    EXPECT_EQ(starLit("Star1"), stars >= 2);
    EXPECT_EQ(starLit("Star2"), stars >= 3);
    EXPECT_TRUE(panelShown());
  }
}

TEST_F(LevelFinish, TheGemCountUpShowsTenthsUpToTheBalance) {
  struct Case {
    int gemsBefore, level;
    bool trial;
    std::vector<std::string> shown;
  };
  auto tenths = [](int step, int last) {
    std::vector<std::string> v;
    for (int g = step; g < last; g += step) v.push_back("Gem: \n " + std::to_string(g));
    v.push_back("Gem: \n " + std::to_string(last));
    return v;
  };
  const Case cases[] = {
      {80, 20, false, tenths(10, 100)},
      // Under ten gems there is no tenth to count by: the balance itself, not a 0 that stays.
      {5, 20, true, {"Gem: \n 5"}},
      {0, 20, true, {"Gem: \n 0"}},
      // The last tenth stops at the balance instead of passing it (109 counts 10 ... 100, 109).
      {89, 20, false, tenths(10, 109)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gemsBefore) + " gems");
    eng::SettingsStore::open("");
    prefs.setInt("GEMS", c.gemsBefore);
    prefs.setInt("Trial_Map", c.trial ? 1 : 0);
    startLevel(c.level);
    player().LevelFinished(false);
    std::vector<std::string> shown = gemCountUp();
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(LevelFinish, DamagedOrHugeSavedValuesNeitherStopTheFinishNorLoseAnything) {
  prefs.setString("POINTS21", "lots");
  prefs.setString("STARS21", "three");
  prefs.setInt("GEMS", INT_MAX - 10);
  startLevel(21);
  hub.maxScore = 10000;
  hub.score = 6100;
  player().LevelFinished(false);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(prefs.getInt("POINTS21"), 6100);
  EXPECT_EQ(prefs.getInt("STARS21"), 2);
  EXPECT_EQ(prefs.getString("POINTS21.unreadable"), "lots");
  EXPECT_EQ(prefs.getString("STARS21.unreadable"), "three");
  EXPECT_EQ(prefs.getInt("GEMS"), INT_MAX);  // 30 + 10 more stop at the top
  const std::vector<std::string> shown = gemCountUp();
  EXPECT_EQ(shown.back(), "Gem: \n " + std::to_string(INT_MAX));
  EXPECT_LE(shown.size(), 11u);
}

}  // namespace
