#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

struct Answer {
  int code = -1;
  nlohmann::json json;
};

// Runs the map linter; stdout must hold exactly one JSON object (log lines go to stderr).
Answer checkMap(const std::string& file, const std::string& extra = "") {
  const GameRun r = runGame(
      "--data-dir " + ::testing::TempDir() + "/checkmap --check-map " + file + " " + extra, "2>/dev/null");
  Answer a;
  a.code = r.code;
  a.json = nlohmann::json::parse(r.out, nullptr, false);
  return a;
}

const std::string kMaps = std::string(HOPLANDS_TEST_DATA) + "/level/maps/";

TEST(CheckMap, SummarisesAWellFormedMap) {
  const Answer a = checkMap(kMaps + "small.tmx", "--level 3");
  ASSERT_EQ(a.code, 0);
  ASSERT_TRUE(a.json.is_object()) << a.json;
  const nlohmann::json& j = a.json;
  EXPECT_EQ(j["ok"], true);
  EXPECT_EQ(j["mapWidth"], 40);
  EXPECT_EQ(j["maxScore"], 100 + 50 * 2 + 100 + 2500);
  EXPECT_EQ(j["mapBoundsMax"], 40);
  EXPECT_EQ(j["player"], nlohmann::json::array({2.5, -5}));
  EXPECT_EQ(j["created"]["physicsPrefab"], 2);
  EXPECT_EQ(j["created"]["turtlePrefab_Map1"], 1);
  EXPECT_EQ(j["created"]["bonusBlockPrefab"], 1);
  EXPECT_EQ(j["created"]["coinPrefab"], 2);
  EXPECT_EQ(j["created"]["levelFinishPrefab"], 1);
  // Layers as read: the second "ground" is renamed.
  EXPECT_EQ(j["layers"][0], "ground");
  EXPECT_EQ(j["layers"][1], "ground2");
  EXPECT_EQ(j["tileLayers"]["ground"]["filled"], 74);
  EXPECT_EQ(j["tileLayers"]["ground"]["gidSum"], 37 * 1 + 37 * 2);
  EXPECT_EQ(j["tileLayers"]["ground2"]["gidSum"], 6);
  for (const char* key :
       {"bonusMapPosition", "BonusLevelType", "bonusFallPosition", "bonusSpawnPosition", "bonusCloudsSpawn"})
    EXPECT_TRUE(j.contains(key)) << key;
}

TEST(CheckMap, TheBundledFirstLevelBuilds) {
  const Answer a = checkMap(std::string(HOPLANDS_SOURCE_MAPS) + "/level1.tmx", "--level 1");
  ASSERT_EQ(a.code, 0) << a.json;
  EXPECT_EQ(a.json["ok"], true);
  EXPECT_TRUE(a.json["player"].is_array());
  EXPECT_GT(a.json["created"]["physicsPrefab"].get<int>(), 5);
  EXPECT_EQ(a.json["created"]["levelFinishPrefab"], 1);
  EXPECT_EQ(a.json["created"]["bonusEnterPrefab"], 1);
  EXPECT_LT(a.json["mapBoundsMax"].get<double>(), a.json["mapWidth"].get<double>());
}

TEST(CheckMap, MalformedMapsAnswerOkFalseWithTheMessage) {
  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"bad_brick.tmx", "not a decimal integer"},
      {"no_player.tmx", "no player start"},
      {"escape.tmx", "outside"},
      {"broken.tmx", ""},
      {"missing.tmx", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Answer a = checkMap(kMaps + c.file);
    EXPECT_EQ(a.code, 1);
    ASSERT_TRUE(a.json.is_object());
    EXPECT_EQ(a.json["ok"], false);
    const std::string error = a.json.value("error", "");
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
