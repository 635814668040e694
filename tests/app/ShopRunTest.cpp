// The shops played through the game binary with pointer taps, as a player would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Emptied before use, because balances or purchases left from an earlier run would change the sums
// the tests check.
std::string freshDir(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "/shop_run_" + name + "_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Plays `script` from tests/data/store on a save seeded by `seed`; the dump at the end.
nlohmann::json play(const std::string& name, const std::string& args, const std::string& script,
                    const std::function<void(eng::SettingsStore&)>& seed) {
  const std::string dir = freshDir(name);
  {
    // The inner scope closes the store before the game starts. A game that finds its data folder
    // in use plays on but saves nothing.
    eng::SettingsStore store(dir);
    seed(store);
  }
  const GameRun run =
      runGame("--headless --data-dir " + dir + " " + args + " --script " + std::string(HOPLANDS_TEST_DATA) +
                  "/store/" + script + " --dump-state " + dir + "/d.json",
              "2>/dev/null >/dev/null");
  // EXPECT rather than ASSERT, since gtest's fatal checks return without a value and cannot stand
  // in a function that returns one.
  EXPECT_EQ(run.code, 0) << name;
  std::ifstream in(dir + "/d.json");
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  // The dump is already parsed into memory here, so the folder can go.
  fs::remove_all(dir);
  return j.is_object() ? j : nlohmann::json::object();
}

TEST(ShopRun, ASkinBoughtInTheMenuIsTheOneThatPlaysTheLevel) {
  // The save starts with 600 gems and ends with 100, so the skin costs 500 and is paid for once.
  const nlohmann::json j = play("skin", "--frames 420", "buy_skin_and_play.txt",
                                [](eng::SettingsStore& s) { s.setInt("GEMS", 600); });
  EXPECT_EQ(j["scene"], "GameScene");
  EXPECT_EQ(j["prefs"]["GEMS"], 100);
  EXPECT_EQ(j["prefs"]["player"], 2);
  EXPECT_EQ(j["prefs"]["player2"], 1);
  EXPECT_EQ(j["prefs"]["useplayer2"], 1);
  // value() gives "" when the field is absent, so the prefix check below fails with a message
  // instead of an exception.
  const std::string sprite = j["player"].value("shownSprite", "");
  EXPECT_EQ(sprite.rfind("player_2_", 0), 0u) << sprite;
}

// The development store sells unless the "IAP_FAIL" setting says otherwise.
TEST(ShopRun, AGemPackIsCreditedOnceOrNotAtAllWhenTheStoreDeclines) {
  // Nothing is seeded, so the 500 gems can only come from the pack; a second credit would show as
  // 1000.
  const nlohmann::json sold = play("pack", "--frames 150", "buy_gem_pack.txt", [](eng::SettingsStore&) {});
  EXPECT_EQ(sold["prefs"]["GEMS"], 500);
  EXPECT_EQ(sold["prefs"]["IAP_ORDER_local-1"], 500);

  const nlohmann::json declined = play("declined", "--frames 150", "buy_gem_pack.txt",
                                       [](eng::SettingsStore& s) { s.setString("IAP_FAIL", "1"); });
  // The key must be absent, not zero: a declined purchase writes neither a balance nor an order.
  EXPECT_FALSE(declined["prefs"].contains("GEMS"));
  EXPECT_FALSE(declined["prefs"].contains("IAP_ORDER_local-1"));
}

TEST(ShopRun, AStrawberryFromTheItemShopMakesThePlayerBig) {
  // 230 coins less the 30 left make a price of 200.
  const nlohmann::json j = play("strawberry", "--level 1 --frames 300", "buy_strawberry.txt",
                                [](eng::SettingsStore& s) { s.setInt("COINS", 230); });
  EXPECT_EQ(j["prefs"]["COINS"], 30);
  EXPECT_EQ(j["player"]["lifes"], 2);
  // The main panel alone is open at the end, so the shop has closed again after the purchase.
  EXPECT_EQ(j["panels"], nlohmann::json::array({"MainGUI"}));
}

}  // namespace
