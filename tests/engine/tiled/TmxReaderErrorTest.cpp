/*
 * Feeds the TMX reader small broken documents and checks the message that comes back in the load
 * result. Two parameterized suites share one case record of label, text and expected error: the
 * first compares the whole message, the second looks for a part of it. Both load from text with
 * the test data directory as the base, which the cases naming a tileset file depend on. A last
 * plain test loads a missing file by its path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/tiled/TmxReader.h"
#include "tests/engine/tiled/TiledTestData.h"

using eng::TmxReader;
using tiledtest::mapText;
using tiledtest::mapWithData;

namespace {

// One row of either suite. The label serves the test output and is not passed to the reader.
struct ErrorCase {
  const char* label;
  std::string text;
  std::string error;  // exact for the fixed texts, a part of it otherwise
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.label; }

// Empty on purpose: the separate suite name ties its cases to the exact comparison below. A case
// whose message may change in wording belongs in TmxReaderBadInput instead.
class TmxReaderFixedErrors : public testing::TestWithParam<ErrorCase> {};

// These four texts are matched exactly by content tools and logs, so they must not drift.
TEST_P(TmxReaderFixedErrors, ReportTheExactText) {
  const auto result = TmxReader::loadFromText(GetParam().text, tiledtest::dataDir());
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error, GetParam().error);
}

// One name with two different values is a conflict, while a repeat with the same value is not. The
// message gives the values in written order, coin before star.
const std::string kDupProps =
    "<properties><property name=\"1\" value=\"coin\"/><property name=\"1\" value=\"star\"/></properties>";

// The too-few case has three tile nodes for the four cells of the layer; a bare <tile/> fills a
// cell too, so only one is missing. The property cases put the same conflict on an object, the
// map, a layer and a tileset tile, and expect one and the same text, so the message does not tell
// where the conflict lies.
INSTANTIATE_TEST_SUITE_P(
    All, TmxReaderFixedErrors,
    testing::Values(
        ErrorCase{"encoding", mapWithData("<data encoding=\"hex\">00</data>"), "Unknown encoding: hex"},
        ErrorCase{"compression", mapWithData("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>"),
                  "Unknown compression: zstd"},
        ErrorCase{"too few tiles", mapWithData("<data><tile gid=\"1\"/><tile/><tile gid=\"2\"/></data>"),
                  "Not enough tile nodes to fill data"},
        ErrorCase{"no tiles at all", mapWithData("<data></data>"), "Not enough tile nodes to fill data"},
        ErrorCase{"object properties",
                  mapText("<objectgroup name=\"coins\"><object id=\"1\" x=\"0\" y=\"0\">" + kDupProps +
                          "</object></objectgroup>"),
                  "Multiple properties of name 1 exist with different values: coin and star"},
        ErrorCase{"map properties", mapText("", kDupProps),
                  "Multiple properties of name 1 exist with different values: coin and star"},
        ErrorCase{"layer properties",
                  mapText("<layer name=\"g\">" + kDupProps + "<data encoding=\"csv\">0,0,0,0</data></layer>"),
                  "Multiple properties of name 1 exist with different values: coin and star"},
        ErrorCase{
            "tile properties",
            mapText("<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><tile id=\"0\">" +
                    kDupProps + "</tile></tileset>"),
            "Multiple properties of name 1 exist with different values: coin and star"}));

class TmxReaderBadInput : public testing::TestWithParam<ErrorCase> {};

// Broken content must come back as a readable reason, never a crash or a half-read map.
TEST_P(TmxReaderBadInput, FailsWithAClearReason) {
  // The directory matters for the tsx cases: "tilesets" must exist there as a directory and
  // encodings.tmx as a file that is no tileset, or they would fail for another reason than the one
  // expected.
  const auto result = TmxReader::loadFromText(GetParam().text, tiledtest::dataDir());
  EXPECT_FALSE(result.ok());
  // An empty expected text would be found in any message, so each case needs a telling part. The
  // full message is printed on failure.
  EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

// The layer has 2 x 2 cells of 4 bytes, hence 4 tiles or 16 bytes. 4294967296 is 2^32, one more
// than a 32-bit id can hold. Five base64 characters leave one over after a group of four, and its
// 6 bits make no whole byte. The huge layer claims 10^10 cells but lists a single tile, so its
// size must be refused before its tiles are counted. "1O" ends in a letter, and the second polygon
// point "3" has no y.
INSTANTIATE_TEST_SUITE_P(
    All, TmxReaderBadInput,
    testing::Values(
        ErrorCase{"not xml", "<map width=\"2\"", "XML error"},
        ErrorCase{"not a map", "<tileset/>", "no <map> element"},
        ErrorCase{"no tile size", "<map width=\"2\" height=\"2\"/>", "positive tilewidth"},
        ErrorCase{"infinite",
                  "<map width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"16\" infinite=\"1\"/>",
                  "Infinite maps"},
        ErrorCase{"bad map width", "<map width=\"wide\" height=\"2\" tilewidth=\"16\" tileheight=\"16\"/>",
                  "attribute width: \"wide\""},
        ErrorCase{"csv too short", mapWithData("<data encoding=\"csv\">1,2,3</data>"),
                  "holds 3 tiles, expected 4"},
        ErrorCase{"csv too long", mapWithData("<data encoding=\"csv\">1,2,3,4,5</data>"),
                  "holds 5 tiles, expected 4"},
        ErrorCase{"csv letter", mapWithData("<data encoding=\"csv\">1,x,3,4</data>"),
                  "unexpected character 'x'"},
        ErrorCase{"csv empty entry", mapWithData("<data encoding=\"csv\">1,,3,4</data>"),
                  "unexpected character ','"},
        ErrorCase{"csv negative", mapWithData("<data encoding=\"csv\">1,-2,3,4</data>"),
                  "unexpected character '-'"},
        ErrorCase{"csv overflow", mapWithData("<data encoding=\"csv\">1,4294967296,3,4</data>"),
                  "out of range"},
        ErrorCase{"base64 character", mapWithData("<data encoding=\"base64\">AA*A</data>"),
                  "invalid character"},
        ErrorCase{"base64 short", mapWithData("<data encoding=\"base64\">AQAAAA==</data>"),
                  "holds 4 bytes, expected 16"},
        ErrorCase{"base64 truncated", mapWithData("<data encoding=\"base64\">AAAAA</data>"),
                  "truncated base64"},
        ErrorCase{"zlib corrupt",
                  mapWithData("<data encoding=\"base64\" compression=\"zlib\">AAAAAAAA</data>"),
                  "corrupt compressed"},
        // zlib stream of 20 zero bytes: one cell more than the layer has.
        ErrorCase{"zlib too long",
                  mapWithData("<data encoding=\"base64\" compression=\"zlib\">eJxjYMAEAAAUAAE=</data>"),
                  "more than the layer's 4 cells"},
        // zlib stream of 8 zero bytes, cut before its end.
        ErrorCase{"zlib too short",
                  mapWithData("<data encoding=\"base64\" compression=\"zlib\">eJxjYIAAAAAIAAE=</data>"),
                  "ends early: 8 of 16"},
        ErrorCase{"zlib cut off",
                  mapWithData("<data encoding=\"base64\" compression=\"zlib\">eJxjYIAAAA==</data>"),
                  "ends early"},
        ErrorCase{"gzip of another size",
                  mapWithData("<data encoding=\"base64\" compression=\"gzip\">"
                              "H4sIAAAAAAACA2NggAAAad8iZQgAAAA=</data>"),
                  "ends early: 8 of 16"},
        ErrorCase{"too many tile nodes", mapWithData("<data><tile/><tile/><tile/><tile/><tile/></data>"),
                  "more tile nodes than cells"},
        ErrorCase{"bad gid", mapWithData("<data><tile gid=\"one\"/><tile/><tile/><tile/></data>"),
                  "attribute gid: \"one\""},
        ErrorCase{"chunks", mapWithData("<data encoding=\"csv\"><chunk x=\"0\" y=\"0\">1</chunk></data>"),
                  "chunked tile data"},
        ErrorCase{
            "huge layer",
            mapText("<layer name=\"big\" width=\"100000\" height=\"100000\"><data encoding=\"csv\">1</data>"
                    "</layer>"),
            "too large"},
        ErrorCase{"negative width", mapText("<layer name=\"neg\" width=\"-3\" height=\"2\"/>"),
                  "attribute width"},
        ErrorCase{"bad object x",
                  mapText("<objectgroup name=\"o\"><object id=\"1\" x=\"1O\" y=\"0\"/></objectgroup>"),
                  "attribute x: \"1O\""},
        ErrorCase{
            "bad polygon",
            mapText("<objectgroup name=\"o\"><object id=\"1\" x=\"0\" y=\"0\"><polygon points=\"0,0 3\"/>"
                    "</object></objectgroup>"),
            "Bad point"},
        ErrorCase{"bad visible", mapText("<objectgroup name=\"o\" visible=\"maybe\"/>"), "attribute visible"},
        ErrorCase{"firstgid zero",
                  mapText("<tileset firstgid=\"0\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"/>"),
                  "firstgid"},
        ErrorCase{"tileset without tile size", mapText("<tileset firstgid=\"1\" name=\"t\"/>"),
                  "Tileset \"t\" needs a positive tilewidth"},
        ErrorCase{"missing tsx", mapText("<tileset firstgid=\"1\" source=\"tilesets/nothing.tsx\"/>"),
                  "no such file"},
        ErrorCase{"tsx is a directory", mapText("<tileset firstgid=\"1\" source=\"tilesets\"/>"),
                  "tilesets: not a file"},
        ErrorCase{"tsx not a tileset", mapText("<tileset firstgid=\"1\" source=\"encodings.tmx\"/>"),
                  "has no <tileset> element"}));

// Goes through load rather than loadFromText, since only there can the map file itself be missing.
// The message has to name the file.
TEST(TmxReaderErrors, MissingMapFileIsReported) {
  const auto result = TmxReader::load(tiledtest::dataFile("no-such-map.tmx"));
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("no-such-map.tmx"), std::string::npos) << result.error;
}

}  // namespace
