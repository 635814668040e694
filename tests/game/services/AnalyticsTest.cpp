/*
 * Checks the analytics log by writing events to a file in a fresh temporary folder and reading
 * them back as JSON, one object per line. A test opens the log on that folder with the size limit
 * it needs, sends events through the static interface, and calls events(), which flushes before it
 * reads. The log is shared by the whole process, so tear-down closes it before the folder is
 * deleted.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/services/Analytics.h"

namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hoplands-analytics-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the string
    // then holds the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    game::Analytics::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Parsing runs with exceptions off: a broken line comes back as a discarded value and is
  // reported with its text instead of ending the test. A file that cannot be opened gives an empty
  // list.
  std::vector<nlohmann::json> events(const std::string& file = game::Analytics::kFileName) {
    game::Analytics::Flush();
    std::ifstream in(fs::path(dir_) / file, std::ios::binary);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
      out.push_back(j);
    }
    return out;
  }
  std::string dir_;
};

TEST_F(AnalyticsTest, EachEventReachesBothServicesAndTheLevelStartOnlyTheMainOne) {
  game::Analytics::Open(dir_);
  game::Analytics::LogEventString("Init message cloud", "from", "menu");
  game::Analytics::Main().LogEvent("level_21", {{"level", "level_game"}});
  const auto got = events();
  // The first call writes one line for each of the two services and the second only one for the
  // main service, which makes 2 + 1 = 3.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0]["service"], "main");
  EXPECT_EQ(got[1]["service"], "engine");
  for (int i : {0, 1}) {
    EXPECT_EQ(got[i]["event"], "Init message cloud");
    EXPECT_EQ(got[i]["params"]["from"], "menu");
  }
  EXPECT_EQ(got[2]["service"], "main");
  EXPECT_EQ(got[2]["event"], "level_21");
  EXPECT_EQ(got[2]["params"]["level"], "level_game");
  EXPECT_EQ(got[2]["time"].get<std::string>().size(), 20u);  // 2026-12-24T22:10:00Z
}

// Whatever a sender name or a server puts into an event, the file keeps one valid JSON object per
// line and gives the text back as it was (or, for bytes that are not UTF-8, with U+FFFD in their place).
TEST_F(AnalyticsTest, OddCharactersAreEscapedAndComeBackIntact) {
  struct Case {
    std::string in, back;
  };
  // The explicit length of 9 keeps the text after the embedded NUL, which would otherwise end the
  // string at "nul". In the last case each of the three invalid bytes becomes its own U+FFFD.
  const std::vector<Case> cases = {
      {"say \"hi\"", "say \"hi\""},
      {"back\\slash", "back\\slash"},
      {"two\nlines\r\n", "two\nlines\r\n"},
      {std::string("nul\0tab\t\x1f", 9), std::string("nul\0tab\t\x1f", 9)},
      {"\"},{\"event\":\"forged", "\"},{\"event\":\"forged"},
      {"gr\xc3\xbc\xc3\x9f \xe2\x9c\x93", "gr\xc3\xbc\xc3\x9f \xe2\x9c\x93"},
      {"bad \xff\xfe utf8 \xc3", "bad \xef\xbf\xbd\xef\xbf\xbd utf8 \xef\xbf\xbd"},
  };
  game::Analytics::Open(dir_);
  // Each text serves as part of the event name, as a parameter key and as a parameter value, so
  // all three places must escape it.
  for (const auto& c : cases)
    game::Analytics::Main().LogEvent("Received a new message from: " + c.in, {{c.in, c.in}});
  const auto got = events();
  ASSERT_EQ(got.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(got[i]["event"], "Received a new message from: " + cases[i].back) << i;
    EXPECT_EQ(got[i]["params"][cases[i].back], cases[i].back) << i;
  }
}

TEST_F(AnalyticsTest, EmptyNamesAreRefusedAndLongFieldsAreCutAtACharacter) {
  game::Analytics::Open(dir_);
  game::Analytics::LogEvent("");
  // The name is kMaxField + 3 bytes long. A plain cut at kMaxField would keep half of the first
  // two-byte character, so the whole character must go, leaving kMaxField - 1 bytes.
  std::string longName(game::Analytics::kMaxField - 1, 'a');
  longName += "\xc3\xbc\xc3\xbc";  // a two-byte character straddles the cut
  game::Analytics::Main().LogEvent(longName);
  const auto got = events();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["event"], std::string(game::Analytics::kMaxField - 1, 'a'));
  // The refused empty name is not counted either.
  EXPECT_EQ(game::Analytics::eventCount(), 1u);
}

TEST_F(AnalyticsTest, TheFileRotatesAtItsLimitAndEveryKeptLineIsWhole) {
  game::Analytics::Open(dir_, 4000);
  for (int i = 0; i < 200; ++i) game::Analytics::Main().LogEvent("event_" + std::to_string(i));
  const auto live = events(), older = events(std::string(game::Analytics::kFileName) + ".1");
  ASSERT_FALSE(live.empty());
  ASSERT_FALSE(older.empty());
  EXPECT_EQ(live.back()["event"], "event_199");
  // The copies follow each other without a gap.
  const std::string lastOlder = older.back()["event"];
  const std::string firstLive = live.front()["event"];
  // substr(6) drops "event_" and leaves the number. If the older copy ends with event_150, the
  // live file must begin with event_151.
  EXPECT_EQ(std::stoi(lastOlder.substr(6)) + 1, std::stoi(firstLive.substr(6)));
  // file_size throws for a missing file, so this also requires that the second older copy exists.
  for (const char* suffix : {"", ".1", ".2"})
    EXPECT_LE(fs::file_size(fs::path(dir_) / (std::string(game::Analytics::kFileName) + suffix)), 4000u);
}

TEST_F(AnalyticsTest, WithoutADataFolderEventsAreCountedAndNoFileIsMade) {
  game::Analytics::Open("");
  game::Analytics::LogEvent("menu_open");
  // One LogEvent call counts twice, once for each service, even though nothing is written.
  EXPECT_EQ(game::Analytics::eventCount(), 2u);
  EXPECT_EQ(game::Analytics::filePath(), "");
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
