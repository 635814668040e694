/*
 * Feeds short inline art sources to the sprite parser and the picture generator, then checks the
 * pixels, names, pivots and error texts that come out. The sprite tests go through render(), which
 * runs parseSource and renderSource and files the images by name, while errorOf() makes the same
 * two calls and keeps the message of the ArtError they throw. The generator test calls
 * generatePictures directly, with colours of its own, and runs it twice to compare the results.
 */
#include <gtest/gtest.h>

#include <map>

#include "tools/art/ArtCompiler.h"
#include "tools/art/Generator.h"
#include "tools/art/SpriteSource.h"

using namespace artc;

namespace {

const std::string kPalette =
    "color K 101010\n"
    "color R ff0000\n"
    "color B 0000ff\n";

// The map is keyed by sprite name, so two images with the same name would collapse into one and
// the size checks below would come out short.
std::map<std::string, SpriteImage> render(const std::string& text) {
  std::map<std::string, SpriteImage> out;
  for (auto& s : renderSource(parseSource(text, "t.art", "."))) out[s.name] = s;
  return out;
}

// Parsing and rendering share one try block, so a case need not know which of the two steps
// reports its error. An exception of another type is not caught here and fails the test.
std::string errorOf(const std::string& text) {
  try {
    renderSource(parseSource(text, "bad.art", "."));
  } catch (const ArtError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ArtSource, SourceErrorsNameFileAndLine) {
  struct Case {
    const char* what;
    std::string text;
    std::string expect;
  };
  const Case cases[] = {
      {"bad palette character", kPalette + "sprite a\nframe\nKR\nKx\n",
       "bad.art:7: character 'x' at column 2 is not in the palette"},
      {"ragged row", kPalette + "sprite a\nframe\nKRK\nKR\n", "bad.art:7: ragged row: 2 characters"},
      {"row outside a frame", kPalette + "KRK\n", "bad.art:4: pixel row outside a frame"},
      {"sprite without frames", kPalette + "sprite a\nsprite b\nframe\nK\n",
       "bad.art:4: sprite 'a' has no frames"},
      {"frame without rows", kPalette + "sprite a\nframe\nframe\nK\n", "bad.art:5: frame has no rows"},
      {"unknown directive", kPalette + "sprit a\n", "bad.art:4: unknown directive 'sprit'"},
      {"bad colour", "color K 12345G\n", "bad.art:1: bad colour"},
      {"swap of an unknown key", kPalette + "variants v\noption one Z=00ff00\n",
       "bad.art:5: variant swaps key 'Z'"},
      {"unknown axis in a name", kPalette + "sprite a_{skin}\nframe\nK\n",
       "bad.art:4: sprite name uses unknown variant axis '{skin}'"},
      {"place of an unknown part", kPalette + "sprite a\nframe size 2 2\nplace leg 0 0\n",
       "bad.art:6: 'leg' is not a part"},
      {"duplicate sprite", kPalette + "sprite a\nframe\nK\nsprite a\nframe\nK\n",
       "bad.art:7: sprite 'a' defined twice"},
  };
  for (const auto& c : cases) {
    const std::string err = errorOf(c.text);
    // A substring search lets a message carry more detail after the expected part.
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": got \"" << err << "\"";
  }
}

// An option lists just the palette keys it replaces; one without swaps, such as "a" or "normal",
// keeps the base colours. The axis names in braces are replaced by option names and the frame
// number is added last.
TEST(ArtSource, VariantsSwapPaletteEntriesAndMultiplyOut) {
  const auto sprites = render(kPalette +
                              "variants skin\noption a\noption b R=00ff00\n"
                              "variants look\noption normal\noption powered B=ffffff\n"
                              "sprite hero_{skin}_{look}\nframe\nRB\nframe\nBR\n");
  ASSERT_EQ(sprites.size(), 8u);  // 2 skins x 2 looks x 2 frames
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  EXPECT_EQ(sprites.at("hero_a_normal_0").image.at(0, 0), red);
  EXPECT_EQ(sprites.at("hero_a_normal_0").image.at(1, 0), blue);
  EXPECT_EQ(sprites.at("hero_b_normal_0").image.at(0, 0), green);
  EXPECT_EQ(sprites.at("hero_b_powered_0").image.at(0, 0), green);
  EXPECT_EQ(sprites.at("hero_b_powered_0").image.at(1, 0), white);
  // Frame 1 is drawn "BR". With "powered" the B turns white and R keeps its red, so the two pixels
  // read white, then red.
  EXPECT_EQ(sprites.at("hero_a_powered_1").image.at(0, 0), white);
  EXPECT_EQ(sprites.at("hero_a_powered_1").image.at(1, 0), red);
}

TEST(ArtSource, SingleFrameKeepsItsNameAndTransparentStaysClear) {
  const auto sprites = render(kPalette + "sprite dot pivot 0.5 0\nframe\n.K.\n");
  // With one frame no "_0" is added to the name, so code that looks up "dot" depends on the sprite
  // staying a single frame.
  ASSERT_EQ(sprites.count("dot"), 1u);
  EXPECT_EQ(sprites.at("dot").image.at(0, 0).a, 0);
  EXPECT_EQ(sprites.at("dot").image.at(1, 0), (Rgba{16, 16, 16, 255}));
  EXPECT_FLOAT_EQ(sprites.at("dot").pivotY, 0.0f);
}

TEST(ArtSource, ScaleCopyPlaceAndOutline) {
  const auto sprites = render(kPalette +
                              "part leg\nframe\nB\nB\n"
                              "scale 2\n"
                              "sprite walker pivot 0.5 0 outline K\n"
                              "frame size 3 3\nplace leg 0 1\n"
                              "frame copy 0 shift 2 0\n"
                              "frame copy 0 flipy\nplace leg@0 1 0\n");
  // The part "leg" is drawing material and yields no sprite itself; the three entries are the
  // walker's frames.
  ASSERT_EQ(sprites.size(), 3u);
  const Image& f0 = sprites.at("walker_0").image;
  // 3x3 art pixels grow by the outline to 5x5, then double.
  ASSERT_EQ(f0.w, 10);
  ASSERT_EQ(f0.h, 10);
  const Rgba blue{0, 0, 255, 255}, black{16, 16, 16, 255};
  EXPECT_EQ(f0.at(2, 4), blue);   // leg at art (0,1) -> outlined (1,2) -> pixels (2..3, 4..5)
  EXPECT_EQ(f0.at(0, 4), black);  // outline left of the leg
  EXPECT_EQ(f0.at(2, 2), black);  // outline above the leg
  EXPECT_EQ(f0.at(0, 0).a, 0);    // corners stay clear (4-neighbour outline)
  const Image& f1 = sprites.at("walker_1").image;
  EXPECT_EQ(f1.at(6, 4), blue);  // shifted two art pixels right
  // The copy moved the leg rather than adding a second one. The old place is now two art pixels
  // left of the leg, beyond the reach of its one-pixel outline, so it is clear.
  EXPECT_EQ(f1.at(2, 4), (Rgba{0, 0, 0, 0}));
  const Image& f2 = sprites.at("walker_2").image;
  // Steps within a frame run in source order. Placed after the flip, the leg covers art (1,0) and
  // (1,1), so its top is outlined (2,1), which is pixel (4,2). Flipped as well, it would start one
  // row lower and this pixel would be outline black.
  EXPECT_EQ(f2.at(4, 2), blue);  // the leg placed at (1,0) after the flip
  // The pivot stays on the feet's art row: 1 art pixel of outline below it out of 5.
  EXPECT_FLOAT_EQ(sprites.at("walker_0").pivotY, 1.0f / 5.0f);
}

TEST(ArtGenerator, PicturesAreDeterministicAndErrorsAreClear) {
  const std::string text =
      "color S 88ccff\ncolor G 30a040\ncolor K 102010\n"
      "picture bg_test size 64 32 scale 2\n"
      "layer gradient top=S bottom=G bands=4\n"
      "layer ridge fill=G outline=K base=20 amp=6 seed=3\n";
  const auto a = generatePictures(text, "t.gen", ".");
  const auto b = generatePictures(text, "t.gen", ".");
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].image.w, 128);
  EXPECT_EQ(a[0].image.h, 64);
  // Equal pixels from two runs mean the ridge's shape depends on its seed and the source text, not
  // on state left by an earlier call.
  EXPECT_EQ(a[0].image.px, b[0].image.px);
  // Seamless: the ground line at the right edge meets the one at the left edge.
  auto top = [&](int x) {
    // Scans down from the top for the first pixel in K, the ridge's outline colour (hex 10 20 10
    // is 16, 32, 16).
    for (int y = 0; y < a[0].image.h; ++y)
      if (a[0].image.at(x, y) == (Rgba{16, 32, 16, 255})) return y;
    return -1;
  };
  // The limit is in output pixels: at scale 2, four of them are two art pixels of height.
  EXPECT_LE(std::abs(top(0) - top(a[0].image.w - 1)), 4);

  try {
    generatePictures("color S 88ccff\npicture p size 8 8\nlayer wobble fill=S\n", "x.gen", ".");
    FAIL() << "expected an error";
  } catch (const ArtError& e) {
    EXPECT_NE(std::string(e.what()).find("x.gen:3: unknown layer kind 'wobble'"), std::string::npos)
        << e.what();
  }
}
