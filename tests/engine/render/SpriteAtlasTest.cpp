/*
 * Exercises the process-wide sprite atlas in two stages: reading the index, which needs no
 * renderer, and giving sprites their textures, which does. Tests write small index files into a
 * temporary folder and load them over whatever the atlas already holds. The rules they protect are
 * that Sprite pointers stay valid across reloads, that a refused index changes nothing, and that
 * textures live no longer than the renderer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"

namespace {

namespace fs = std::filesystem;

// An atlas folder in a temporary directory with the given index text and the test atlas picture.
class AtlasFiles : public ::testing::Test {
 protected:
  // The test's name keeps the folders of different tests apart. The fixture is constructed while
  // its test is current, so current_test_info() can be used in this initializer.
  fs::path dir = fs::temp_directory_path() /
                 ("atlas_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    fs::create_directories(dir);
    fs::copy_file(HOPLANDS_TEST_DATA "/render/atlas0.png", dir / "atlas0.png",
                  fs::copy_options::overwrite_existing);
    // The instance is shared by the tests of the process, so sprites left by an earlier one must
    // not satisfy a lookup here.
    eng::SpriteAtlas::instance().clear();
  }
  void TearDown() override {
    fs::remove_all(dir);
    eng::SpriteAtlas::instance().clear();
  }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // a load() that follows.
  void writeIndex(const std::string& text) { std::ofstream(dir / "atlas.json") << text; }
};

TEST_F(AtlasFiles, ReadsRectanglesPivotsAndFramesWithoutARenderer) {
  eng::SpriteAtlas& atlas = eng::SpriteAtlas::instance();
  ASSERT_TRUE(atlas.load(HOPLANDS_TEST_DATA "/render")) << atlas.error();
  const eng::Sprite* green = atlas.find("green");
  ASSERT_TRUE(green);
  EXPECT_EQ(green->rect.x, 22);
  EXPECT_EQ(green->rect.w, 16);
  EXPECT_EQ(green->pivot, eng::Vec2(0, 0));
  // Size is in world units: 16 pixels at 32 pixels per unit make 0.5.
  EXPECT_EQ(green->size(), eng::Vec2(0.5f, 0.5f));
  EXPECT_EQ(green->texture, nullptr) << "no renderer, no texture";
  // Asking for the base name collects the numbered sprites anim_0 and anim_1 in order.
  ASSERT_EQ(atlas.frames("anim").size(), 2u);
  EXPECT_EQ(atlas.frames("anim")[1]->name, "anim_1");
  ASSERT_EQ(atlas.frames("red").size(), 1u) << "a single-frame sprite is its own only frame";
  EXPECT_EQ(atlas.find("no_such_sprite"), nullptr);
  EXPECT_TRUE(atlas.frames("no_such_sprite").empty());
}

TEST_F(AtlasFiles, MalformedIndexesFailWithAClearErrorAndKeepTheOldSprites) {
  eng::SpriteAtlas& atlas = eng::SpriteAtlas::instance();
  ASSERT_TRUE(atlas.load(HOPLANDS_TEST_DATA "/render"));
  const eng::Sprite* red = atlas.find("red");
  // The error field is a fragment that must occur in the message, not the whole message.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{not json", "not a JSON object"},
      {R"({"atlases":["atlas0.png"]})", "sprites"},
      {R"({"atlases":["atlas0.png"],"sprites":{"a":{"atlas":3,"x":0,"y":0,"w":1,"h":1}}})", "names atlas 3"},
      {R"({"atlases":["atlas0.png"],"sprites":{"a":{"atlas":0,"x":"0","y":0,"w":1,"h":1}}})", "\"x\""},
      {R"({"atlases":["atlas0.png"],"sprites":{"a":{"atlas":0,"x":0,"y":0,"w":0,"h":1}}})", "empty"},
      {R"({"pixelsPerUnit":0,"atlases":[],"sprites":{}})", "pixelsPerUnit"},
  };
  for (const Case& c : cases) {
    writeIndex(c.text);
    EXPECT_FALSE(atlas.load(dir.string())) << c.text;
    EXPECT_NE(atlas.error().find(c.error), std::string::npos) << c.text << " -> " << atlas.error();
    // Comparing the pointer, not just the name, shows that the very same Sprite object is still
    // there.
    EXPECT_EQ(atlas.find("red"), red) << "an earlier sprite survives a failed load";
    // In the cases that define a sprite "a", the index is readable up to the faulty value, yet
    // nothing of it may reach the atlas.
    EXPECT_FALSE(atlas.has("a"));
  }
  EXPECT_FALSE(atlas.load((dir / "missing").string()));
  EXPECT_NE(atlas.error().find("cannot open"), std::string::npos);
}

TEST_F(AtlasFiles, ReloadKeepsSpritePointersValid) {
  eng::SpriteAtlas& atlas = eng::SpriteAtlas::instance();
  ASSERT_TRUE(atlas.load(HOPLANDS_TEST_DATA "/render"));
  const eng::Sprite* red = atlas.find("red");
  writeIndex(R"({"atlases":["atlas0.png"],"sprites":{"red":{"atlas":0,"x":1,"y":2,"w":3,"h":4}}})");
  ASSERT_TRUE(atlas.load(dir.string())) << atlas.error();
  // The reload overwrites the existing object in place, which is why the pointer taken before it
  // now shows the new width of 3.
  EXPECT_EQ(atlas.find("red"), red);
  EXPECT_EQ(red->rect.w, 3);
  EXPECT_EQ(red->pivot, eng::Vec2(0.5f, 0.5f)) << "pivot defaults to the centre";
}

TEST_F(AtlasFiles, TexturesFollowTheRendererThatComesAndGoes) {
  eng::SpriteAtlas& atlas = eng::SpriteAtlas::instance();
  ASSERT_TRUE(atlas.load(HOPLANDS_TEST_DATA "/render"));
  const eng::Sprite* red = atlas.find("red");
  EXPECT_EQ(red->texture, nullptr);
  eng::Renderer::Config c;
  c.headless = true;
  // The second round shows that a new renderer gives textures again to sprites that lost them with
  // the first, without another load().
  for (int round = 0; round < 2; ++round) {
    auto renderer = eng::Renderer::create(c);
    ASSERT_TRUE(renderer);
    EXPECT_NE(red->texture, nullptr) << "round " << round;
    // The refused second renderer must not disturb the first, which is still alive at this point.
    EXPECT_EQ(eng::Renderer::create(c), nullptr) << "only one renderer at a time";
    renderer.reset();
    EXPECT_EQ(red->texture, nullptr) << "round " << round;
  }
}

// Two pages: the first loaded at start-up, the second (a copy of the same picture) when drawn.
constexpr const char* kPagedIndex = R"({"atlases":["atlas0.png","atlas1.png"],"preload":[0],
  "sprites":{"red":{"atlas":0,"x":2,"y":2,"w":16,"h":16},"far":{"atlas":1,"x":22,"y":2,"w":16,"h":16}}})";

// Reading the texture field only looks at what is there, while picture() loads the page on demand.
// The count of loaded pages therefore goes from 1 to 2 with the first picture() call, and to 0
// when the renderer goes.
TEST_F(AtlasFiles, APageIsLoadedWhenOneOfItsSpritesIsFirstDrawn) {
  fs::copy_file(dir / "atlas0.png", dir / "atlas1.png");
  writeIndex(kPagedIndex);
  eng::SpriteAtlas& atlas = eng::SpriteAtlas::instance();
  ASSERT_TRUE(atlas.load(dir.string())) << atlas.error();
  eng::Renderer::Config c;
  c.headless = true;
  auto renderer = eng::Renderer::create(c);
  ASSERT_TRUE(renderer);
  const eng::Sprite* red = atlas.find("red");
  const eng::Sprite* far = atlas.find("far");
  EXPECT_NE(red->texture, nullptr) << "the preloaded page is there before the first frame";
  EXPECT_EQ(far->texture, nullptr) << "nothing drew the other page yet";
  EXPECT_EQ(atlas.loadedPages(), 1u);
  SDL_Texture* drawn = far->picture();
  ASSERT_NE(drawn, nullptr);
  EXPECT_NE(drawn, red->picture()) << "each page has a texture of its own";
  EXPECT_EQ(far->texture, drawn) << "loaded once, then carried by the sprite";
  EXPECT_EQ(atlas.loadedPages(), 2u);
  renderer.reset();
  EXPECT_EQ(atlas.loadedPages(), 0u);
  EXPECT_EQ(far->picture(), nullptr) << "no renderer, no page";
}

TEST_F(AtlasFiles, APagePictureThatCannotBeReadDrawsNothingAndLeavesTheOthersAlone) {
  std::ofstream(dir / "atlas1.png") << "not a picture";
  writeIndex(kPagedIndex);
  eng::SpriteAtlas& atlas = eng::SpriteAtlas::instance();
  // Succeeds although atlas1.png is unreadable, because that page is not in the preload list and
  // its picture is not needed yet.
  ASSERT_TRUE(atlas.load(dir.string())) << atlas.error();
  eng::Renderer::Config c;
  c.headless = true;
  auto renderer = eng::Renderer::create(c);
  ASSERT_TRUE(renderer);
  EXPECT_EQ(atlas.find("far")->picture(), nullptr);
  EXPECT_EQ(atlas.find("far")->picture(), nullptr) << "asked again, still nothing, and no crash";
  EXPECT_NE(atlas.find("red")->picture(), nullptr);
  EXPECT_EQ(atlas.loadedPages(), 1u);
  // A preloaded page that cannot be read fails the load while a renderer waits for it.
  writeIndex(R"({"atlases":["atlas0.png","atlas1.png"],"preload":[1],"sprites":{}})");
  // Here the renderer already exists, so load() itself has to read the preloaded page and can
  // report the failure.
  EXPECT_FALSE(atlas.load(dir.string()));
  EXPECT_NE(atlas.error().find("atlas1.png"), std::string::npos) << atlas.error();
  EXPECT_NE(atlas.find("red")->picture(), nullptr) << "the failed load left the atlas as it was";
}

TEST_F(AtlasFiles, APreloadListNamingNoAtlasIsRefused) {
  eng::SpriteAtlas& atlas = eng::SpriteAtlas::instance();
  // With one atlas the valid number is 0. The values are a number past the end, a negative one, a
  // string in place of a number, and a number in place of the list. No renderer exists, so the
  // refusal comes from checking the index, not from opening pictures.
  for (const char* preload : {"[2]", "[-1]", "[\"0\"]", "0"}) {
    writeIndex(std::string(R"({"atlases":["atlas0.png"],"preload":)") + preload + R"(,"sprites":{}})");
    EXPECT_FALSE(atlas.load(dir.string())) << preload;
    EXPECT_NE(atlas.error().find("preload"), std::string::npos) << atlas.error();
  }
}

}  // namespace
