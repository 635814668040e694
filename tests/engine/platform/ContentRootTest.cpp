#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/ContentRoot.h"

namespace fs = std::filesystem;
using eng::ContentRoot;

namespace {

// A scratch tree per test: folders are made on demand, a root is a folder with the marker.
class ContentRootTest : public ::testing::Test {
 protected:
  fs::path dir =
      fs::temp_directory_path() /
      ("hoplands-content-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path folder(const std::string& rel) {
    fs::create_directories(dir / rel);
    return fs::canonical(dir / rel);
  }
  fs::path root(const std::string& rel) {
    const fs::path r = folder(rel);
    std::ofstream(r / ContentRoot::kMarker) << "test\n";
    return r;
  }
};

TEST_F(ContentRootTest, FindsTheBuildTreeAndTheInstallPrefixFromTheBinarysFolder) {
  struct Case {
    const char* layout;
    const char* binary;
    const char* content;
  };
  const Case cases[] = {
      {"build tree", "build/app", "build/assets"},
      {"test binary deeper in the build tree", "build/tests/game", "build/assets"},
      {"install prefix", "usr/bin", "usr/share/hoplands"},
      {"binary beside its content", "portable", "portable/assets"},
  };
  for (const Case& c : cases) {
    SetUp();
    const fs::path expected = root(c.content);
    const fs::path bin = folder(c.binary);
    EXPECT_EQ(ContentRoot::find(bin.string(), "hoplands"), expected.string()) << c.layout;
    // SDL's base path ends in a separator.
    EXPECT_EQ(ContentRoot::find(bin.string() + "/", "hoplands"), expected.string()) << c.layout;
  }
}

TEST_F(ContentRootTest, AFolderWithoutTheMarkerIsNotContent) {
  // An unrelated assets folder (another program's, or a source tree) is never taken for ours.
  folder("build/assets/maps");
  EXPECT_EQ(ContentRoot::find(folder("build/app").string(), "hoplands"), "");
  EXPECT_EQ(ContentRoot::find("", "hoplands"), "");
}

TEST_F(ContentRootTest, TheNearestRootWins) {
  // A build tree inside an installed prefix plays its own content.
  root("usr/share/hoplands");
  const fs::path near = root("usr/src/build/assets");
  EXPECT_EQ(ContentRoot::find(folder("usr/src/build/app").string(), "hoplands"), near.string());
}

TEST_F(ContentRootTest, UseRejectsAFolderWithoutContentAndKeepsTheRootInUse) {
  const fs::path good = root("good");
  ASSERT_TRUE(ContentRoot::use(good.string()));
  EXPECT_EQ(ContentRoot::maps(), (good / "maps").string());
  std::string error;
  EXPECT_FALSE(ContentRoot::use(folder("empty").string(), &error));
  EXPECT_NE(error.find(ContentRoot::kMarker), std::string::npos) << error;
  EXPECT_EQ(ContentRoot::path(), good.string());
  EXPECT_EQ(ContentRoot::templates(), (good / "templates").string());
}

}  // namespace
