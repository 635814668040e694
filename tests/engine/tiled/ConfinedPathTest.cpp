/*
 * Checks that files named by a Tiled map are refused when they lie outside the folders the loader
 * may read. Maps are loaded from disk or from text through TmxReader, and the tests look at the
 * error text or at the resolved paths. The map's own folder is the default limit; the second
 * argument of load() sets a wider root and the third adds a shared folder. Symlink cases build
 * their own folder tree, and the last test calls ConfinedPath directly on made-up paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/tiled/ConfinedPath.h"
#include "engine/tiled/TmxReader.h"
#include "tests/engine/tiled/TiledTestData.h"

namespace fs = std::filesystem;
using eng::ConfinedPath;
using eng::TmxReader;

namespace {

fs::path confineDir() { return tiledtest::dataFile("confine"); }

// The source is pasted into the XML as is, so it must not contain quotes or other characters that
// need escaping.
std::string tilesetRef(const std::string& source) {
  return tiledtest::mapText("<tileset firstgid=\"1\" source=\"" + source + "\"/>");
}

TEST(TmxConfinement, DotDotOutOfTheMapFolderIsRefused) {
  // With no root given the limit is maps/, and "../outside.tsx" lands one level above it.
  const auto result = TmxReader::load(confineDir() / "maps/dotdot.tmx");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("Refused tileset source"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("../outside.tsx"), std::string::npos) << result.error;
}

TEST(TmxConfinement, AWiderRootAllowsTheSameMap) {
  const auto result = TmxReader::load(confineDir() / "maps/dotdot.tmx", confineDir());
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.map->tilesets.at(0).name, "outside");
}

// A shared folder (the shipped tile sets, for a designer's map) lets in what lies inside it and
// nothing beside it; the refusal names both folders.
TEST(TmxConfinement, ASharedFolderLetsInOnlyItsOwnFiles) {
  const auto allowed = TmxReader::load(confineDir() / "maps/dotdot.tmx", {}, confineDir());
  ASSERT_TRUE(allowed.ok()) << allowed.error;
  EXPECT_EQ(allowed.map->tilesets.at(0).name, "outside");

  // The file lies in neither folder: maps/tilesets is below the map's folder, while outside.tsx is
  // above it.
  const auto refused = TmxReader::load(confineDir() / "maps/dotdot.tmx", {}, confineDir() / "maps/tilesets");
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find("outside the allowed folder"), std::string::npos) << refused.error;
  // Compared in canonical form, since the message gives the folder with links and dots resolved.
  EXPECT_NE(refused.error.find(ConfinedPath::canonical(confineDir() / "maps/tilesets").string()),
            std::string::npos)
      << refused.error;

  // The tile set's own picture must stay inside one of them as well.
  const auto image = TmxReader::load(confineDir() / "maps/tsx_image_escape.tmx", {}, confineDir() / "maps");
  // Sharing maps/ adds nothing to the map's own folder, so the picture is still outside.
  EXPECT_FALSE(image.ok());
  EXPECT_NE(image.error.find("Refused image source"), std::string::npos) << image.error;
}

TEST(TmxConfinement, ImagesAreConfinedToo) {
  for (const char* map : {"maps/image_escape.tmx", "maps/tsx_image_escape.tmx"}) {
    SCOPED_TRACE(map);
    const auto result = TmxReader::load(confineDir() / map);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("Refused image source"), std::string::npos) << result.error;
  }
}

TEST(TmxConfinement, PathsThatStayInsideAreAccepted) {
  // "tilesets/../tilesets/inner.tsx", whose image is "../art/inner.png": both stay in maps/.
  const auto result = TmxReader::load(confineDir() / "maps/inside.tmx");
  ASSERT_TRUE(result.ok()) << result.error;
  const eng::TmxTileset& ts = result.map->tilesets.at(0);
  EXPECT_EQ(ts.name, "inner");
  // The image is resolved from the tile set's folder, not the map's: maps/tilesets plus
  // "../art/inner.png" gives maps/art/inner.png.
  EXPECT_EQ(ts.image->path, ConfinedPath::canonical(confineDir() / "maps/art/inner.png"));
}

TEST(TmxConfinement, AbsolutePathsAreRefusedEvenInsideTheRoot) {
  // This file does lie inside the root, so being absolute is the only ground for refusing it.
  const std::string inside = ConfinedPath::canonical(tiledtest::dataFile("tilesets/terrain.tsx")).string();
  const auto result = TmxReader::loadFromText(tilesetRef(inside), tiledtest::dataDir());
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("absolute path"), std::string::npos) << result.error;

  // The same file named relatively is fine.
  EXPECT_TRUE(TmxReader::loadFromText(tilesetRef("tilesets/terrain.tsx"), tiledtest::dataDir()).ok());
}

TEST(TmxConfinement, MapTextResolvesAgainstTheRoot) {
  // Text has no folder of its own, so the second argument is both the starting point and the
  // limit.
  const auto result = TmxReader::loadFromText(tilesetRef("../outside.tsx"), confineDir() / "maps");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("outside the allowed folder"), std::string::npos) << result.error;
}

// Symlinks cannot be checked in portably, so this builds its own folders.
class TmxConfinementLinks : public testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps runs at the same time from sharing a folder.
    base_ = fs::temp_directory_path() / ("tmx-confine-" + std::to_string(std::random_device{}()));
    fs::create_directories(base_ / "root");
    fs::create_directories(base_ / "elsewhere");
    // t.png is never created, so a map that loads here also shows that the picture file need not
    // exist.
    const char* tsx =
        "<tileset name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"1\" columns=\"1\">"
        "<image source=\"t.png\" width=\"16\" height=\"16\"/></tileset>";
    std::ofstream(base_ / "elsewhere/inner.tsx") << tsx;
    std::ofstream(base_ / "root/real.tsx") << tsx;
    // Two links lead out of root/, one to a file and one to a folder. The third has a relative
    // target, which is taken from the link's own folder and so stays inside.
    fs::create_symlink(base_ / "elsewhere/inner.tsx", base_ / "root/file-link.tsx");
    fs::create_directory_symlink(base_ / "elsewhere", base_ / "root/dir-link");
    fs::create_symlink("real.tsx", base_ / "root/inner-link.tsx");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  // The temporary stream is closed at the end of its statement, so the map is fully written before
  // load() reads it.
  eng::TmxLoadResult loadWith(const std::string& source) const {
    std::ofstream(base_ / "root/map.tmx") << tilesetRef(source);
    return TmxReader::load(base_ / "root/map.tmx");
  }
  fs::path base_;
};

TEST_F(TmxConfinementLinks, SymlinksLeadingOutAreRefused) {
  // Neither source contains "..", so the escape shows only when the links are followed.
  for (const char* source : {"file-link.tsx", "dir-link/inner.tsx"}) {
    SCOPED_TRACE(source);
    const auto result = loadWith(source);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("Refused tileset source"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("outside the allowed folder"), std::string::npos) << result.error;
  }
}

TEST_F(TmxConfinementLinks, SymlinksWithinTheRootAreFollowed) {
  const auto result = loadWith("inner-link.tsx");
  ASSERT_TRUE(result.ok()) << result.error;
  // The path reported is the link's target, not the name used in the map.
  EXPECT_EQ(result.map->tilesets.at(0).sourcePath, ConfinedPath::canonical(base_ / "root/real.tsx"));
}

TEST(ConfinedPathCheck, ComparesWholePathElements) {
  // "/data/maps2" merely starts with the text "/data/maps".
  EXPECT_FALSE(ConfinedPath::isInside("/data/maps", "/data/maps2/a.tsx"));
  EXPECT_TRUE(ConfinedPath::isInside("/data/maps", "/data/maps/a.tsx"));
  EXPECT_TRUE(ConfinedPath::isInside("/data/maps/", "/data/maps/a.tsx"));
  EXPECT_TRUE(ConfinedPath::isInside("/data/maps", "/data/maps"));
  EXPECT_FALSE(ConfinedPath::isInside("/data/maps", "/data"));

  fs::path out;
  std::string why;
  // The arguments are the root, the folder the reference starts from and the reference; an empty
  // reference is refused.
  EXPECT_FALSE(ConfinedPath::resolve("/data/maps", "/data/maps", "", out, why));
  // "a/.." cancels out and the next ".." leaves the root, giving /data/maps2/x.png.
  EXPECT_FALSE(ConfinedPath::resolve("/data/maps", "/data/maps", "a/../../maps2/x.png", out, why));
  // Climbing is allowed while the result stays inside: /data/maps/sub plus "../x.png" is
  // /data/maps/x.png.
  EXPECT_TRUE(ConfinedPath::resolve("/data/maps", "/data/maps/sub", "../x.png", out, why)) << why;
  EXPECT_EQ(out, fs::path("/data/maps/x.png"));
}

}  // namespace
