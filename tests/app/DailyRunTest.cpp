#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/game/store/TimeServer.h"

namespace {

namespace fs = std::filesystem;

// Taps on the headless canvas (window pixels): "OK" of the data-use dialog, then the claim button
// of the daily reward that opened by itself.
constexpr const char* kClaimScript =
    "10 pointer down 478 333\n12 pointer up 478 333\n"
    "20 pointer down 387 322\n22 pointer up 387 322\n";

nlohmann::json prefsAfter(const std::string& dir, const std::string& url) {
  const GameRun run = runGame("--headless --frames 3000 --data-dir " + dir + " --time-url " + url +
                                  " --script " + dir + "/claim.txt --dump-state " + dir + "/d.json",
                              "2>/dev/null >/dev/null");
  EXPECT_EQ(run.code, 0);
  std::ifstream in(dir + "/d.json");
  return nlohmann::json::parse(in, nullptr, false)["prefs"];
}

// A new player claims day 1 in the real game; the next start, against a clock that refuses, sends
// garbage or lies, offers nothing and keeps every saved value.
TEST(DailyRun, TheFirstClaimPaysOnceAndABadClockNextTimePaysNothing) {
  const std::string dir = ::testing::TempDir() + "/daily_run_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir + "/claim.txt") << kClaimScript;
  nlohmann::json first;
  {
    TimeServer server("ok", "2026-12-24/08:00:00");
    ASSERT_TRUE(server.ready());
    first = prefsAfter(dir, server.url());
  }
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["COINS"], 10);
  EXPECT_EQ(first["GEMS"], 10);
  EXPECT_EQ(first["GiftDay"], 1);
  // Stamped when the reply came in time; "Standby" (stamped at the next start) when it did not.
  const std::string stamp = first["_timer"];
  EXPECT_TRUE(stamp == "08:00:00" || stamp == "Standby") << stamp;
  for (const char* mode : {"refuse", "garbage", "future"}) {
    TimeServer server(mode);
    ASSERT_TRUE(server.ready());
    const nlohmann::json again = prefsAfter(dir, server.url());
    EXPECT_EQ(again, first) << mode;
  }
  fs::remove_all(dir);
}

}  // namespace
