#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Answer {
  int code = -1;
  nlohmann::json json;
  std::string log;  // what went to stderr
};

// Runs the map linter; stdout must hold exactly one JSON object (log lines go to stderr).
Answer checkMap(const std::string& file, const std::string& extra = "") {
  const std::string logFile = ::testing::TempDir() + "/checkmap.log";
  const GameRun r = runGame(
      "--data-dir " + ::testing::TempDir() + "/checkmap --check-map " + file + " " + extra, "2>" + logFile);
  Answer a;
  a.code = r.code;
  a.json = nlohmann::json::parse(r.out, nullptr, false);
  std::ifstream in(logFile);
  std::stringstream text;
  text << in.rdbuf();
  a.log = text.str();
  return a;
}

// Each expected piece appears in exactly one warning, and there are no other warnings.
void expectWarnings(const nlohmann::json& warnings, const std::vector<std::vector<std::string>>& expected) {
  ASSERT_TRUE(warnings.is_array()) << warnings;
  EXPECT_EQ(warnings.size(), expected.size()) << warnings.dump(1);
  for (const auto& pieces : expected) {
    int found = 0;
    for (const auto& w : warnings) {
      const std::string line = w.get<std::string>();
      bool all = true;
      for (const std::string& p : pieces) all = all && line.find(p) != std::string::npos;
      found += all;
    }
    EXPECT_EQ(found, 1) << pieces.front() << " in " << warnings.dump(1);
  }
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
  // Its goal stands on the course's ground at the map's right edge: no courtyard to slide down
  // into, no room for the walk to the castle.
  expectWarnings(j["warnings"],
                 {{"finish object 9 at x 38", "ground object", "walk to the castle", "-6.92"},
                  {"finish object 9", "castle door at x 52.6", "past the course's end at x 40"}});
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
  // Every sprite the level's entities ask for is in the built atlas.
  EXPECT_EQ(a.json["warnings"], nlohmann::json::array());
  EXPECT_EQ(a.log.find("no sprite named"), std::string::npos) << a.log;
}

// A map kept outside the game's folders may name the shipped tile sets where they lie, as the test
// maps do, but not another shipped file reached through them.
TEST(CheckMap, ADesignersMapMayNameTheShippedTileSetsAndNothingBesideThem) {
  const Answer shipped = checkMap(std::string(HOPLANDS_TEST_DATA) + "/bot/pipe.tmx", "--level 1");
  ASSERT_EQ(shipped.code, 0) << shipped.json;
  EXPECT_EQ(shipped.json["ok"], true);
  EXPECT_GT(shipped.json["tileLayers"]["ground"]["filled"].get<int>(), 0) << shipped.json;

  const fs::path dir = fs::path(::testing::TempDir()) / "checkmap-shared";
  fs::create_directories(dir);
  const std::string tilesets =
      fs::relative(fs::path(HOPLANDS_SOURCE_MAPS) / "tilesets", fs::weakly_canonical(dir)).generic_string();
  const std::string text = readText(std::string(HOPLANDS_TEST_DATA) + "/bot/gaps.tmx");
  const std::string named = "source=\"../../../assets/maps/tilesets/w1.tsx\"";
  ASSERT_NE(text.find(named), std::string::npos);
  std::string beside = text;
  beside.replace(beside.find(named), named.size(), "source=\"" + tilesets + "/../level1.tmx\"");
  std::ofstream(dir / "beside.tmx") << beside;
  const Answer refused = checkMap((dir / "beside.tmx").string(), "--level 1");
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.json["ok"], false);
  EXPECT_NE(refused.json.value("error", "").find("outside the allowed folder"), std::string::npos)
      << refused.json;
}

// A bundled map is judged as its own level: world 2's and world 4's turtles, not world 1's, unless
// --level says otherwise; a name without a level number is judged as level 1.
TEST(CheckMap, TakesTheLevelFromALevelNFileNameUnlessLevelIsGiven) {
  const fs::path dir = fs::path(::testing::TempDir()) / "checkmap_names";
  fs::create_directories(dir);
  for (const char* f : {"tiles.tsx", "tiles.png"})
    fs::copy_file(kMaps + f, dir / f, fs::copy_options::overwrite_existing);
  struct Case {
    const char* name;
    const char* extra;
    const char* turtle;
  };
  const Case cases[] = {
      {"level21.tmx", "", "turtlePrefab_Map2"},
      {"level61.tmx", "", "turtlePrefab_Map4"},
      {"level21.tmx", "--level 3", "turtlePrefab_Map1"},
      {"level041.tmx", "", "turtlePrefab_Map2"},
      {"mine21.tmx", "", "turtlePrefab_Map1"},
      {"level21b.tmx", "", "turtlePrefab_Map1"},
      {"level.tmx", "", "turtlePrefab_Map1"},
      {"level0.tmx", "", "turtlePrefab_Map1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.extra);
    const fs::path map = dir / c.name;
    fs::copy_file(kMaps + "small.tmx", map, fs::copy_options::overwrite_existing);
    const Answer a = checkMap(map.string(), c.extra);
    ASSERT_EQ(a.code, 0) << a.json;
    EXPECT_EQ(a.json["created"].value(c.turtle, 0), 1) << a.json["created"];
  }
}

TEST(CheckMap, AMisspelledLayerAndAMissingTilesetPictureAreWarningsNotErrors) {
  const Answer a = checkMap(kMaps + "misspelled.tmx");
  ASSERT_EQ(a.code, 0) << a.json;
  EXPECT_EQ(a.json["ok"], true);
  expectWarnings(a.json["warnings"], {{"\"enemys\"", "\"enemies\""},
                                      {"\"lost\"", "lost.png", "missing"},
                                      {"finish object 4", "walk to the castle"},
                                      {"finish object 4", "past the course's end"}});
  // The summary is there as for any map: the snail of the misspelled layer is not built.
  EXPECT_EQ(a.json["mapWidth"], 20);
  EXPECT_EQ(a.json["maxScore"], 2500);
  EXPECT_EQ(a.json["created"]["physicsPrefab"], 1);
  EXPECT_FALSE(a.json["created"].contains("snailPrefab_Map1"));
}

TEST(CheckMap, WarnsOnceForEachFindingAndLeavesSoundLayersAlone) {
  // lint.tmx also holds what must not be flagged: a box reaching past the left edge, a box hanging
  // below the bottom, an object on the map's corner and a freely named scenery layer. Its second
  // "checkpoint" layer is read as "checkpoint2".
  const Answer a = checkMap(kMaps + "lint.tmx");
  ASSERT_EQ(a.code, 0) << a.json;
  EXPECT_EQ(a.json["ok"], true);
  expectWarnings(a.json["warnings"], {
                                         {"object layer \"finsh\"", "closest known name: \"finish\""},
                                         {"tile layer \"coins\"", "object layer \"coins\""},
                                         {"\"checkpoint2\" is a second layer named \"checkpoint\""},
                                         {"layer \"trap\"", "2 objects", "outside the map", "object 7"},
                                     });
}

TEST(CheckMap, APlatformThatCannotTravelIsAWarningAndTheMapBuilds) {
  const Answer a = checkMap(kMaps + "platforms.tmx");
  ASSERT_EQ(a.code, 0) << a.json;
  EXPECT_EQ(a.json["ok"], true);
  EXPECT_EQ(a.json["created"]["horizontalPlatofrmPrefab"], 3) << a.json;
  expectWarnings(a.json["warnings"],
                 {
                     {"horizontal platform object 4", "is missing", "stands still"},
                     {"horizontal platform object 5", "-3 is not above 0", "stands still"},
                     {"vertical platform object 7", "starts at y 7", "stands still"},
                 });
}

// A swooping boss's flight leaves the map when it is placed too near the left edge or too low; the
// shipped arena's boss is placed so that it does not.
TEST(CheckMap, ASwoopThatLeavesTheMapIsAWarning) {
  const Answer a = checkMap(kMaps + "boss_swoop_edge.tmx");
  ASSERT_EQ(a.code, 0) << a.json;
  EXPECT_EQ(a.json["ok"], true);
  expectWarnings(a.json["warnings"], {
                                         {"swooping boss object 5", "boss5Prefab", "reaches x -6.875"},
                                         {"swooping boss object 6", "boss7Prefab", "and y -11.9375"},
                                     });
  const Answer fine = checkMap(kMaps + "boss_swooper.tmx");
  expectWarnings(fine.json["warnings"], {});
}

TEST(CheckMap, AMapThatCannotBeBuiltStillNamesItsMisspelledLayers) {
  const Answer a = checkMap(kMaps + "playr.tmx");
  EXPECT_EQ(a.code, 1);
  EXPECT_EQ(a.json["ok"], false);
  EXPECT_NE(a.json.value("error", "").find("no player start"), std::string::npos) << a.json;
  expectWarnings(a.json["warnings"], {{"\"playr\"", "closest known name: \"player\""}});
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
