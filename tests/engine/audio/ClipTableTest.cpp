/*
 * Checks the text table that maps a slot name to a clip name, one pair per line, and hands back
 * the caller's own fallback for a slot it lacks.
 */
#include <gtest/gtest.h>

#include "engine/audio/ClipTable.h"
#include "tests/engine/audio/LogCapture.h"

namespace {

TEST(ClipTable, NamesClipsBySlotWithCommentsAndBlankLines) {
  const auto t = eng::ClipTable::parse(
      "# header\n"
      "\n"
      "Music.Main   MainTheme   # trailing comment\n"
      "Music.Boss BossTheme\r\n"
      "  Sounds.Click Click\n",
      "clips.txt");
  EXPECT_EQ(t.size(), 3u);
  EXPECT_EQ(t.clipFor("Music.Main", "x"), "MainTheme");
  // This line ended in \r\n, so a carriage return kept in the name would fail here.
  EXPECT_EQ(t.clipFor("Music.Boss", "x"), "BossTheme");
  EXPECT_EQ(t.clipFor("Sounds.Click", "x"), "Click");
  EXPECT_EQ(t.clipFor("Music.Star", "StarMusic"), "StarMusic");
}

TEST(ClipTable, MalformedLinesAreSkippedAndReportedWithTheirLine) {
  LogCapture log;
  const auto t = eng::ClipTable::parse("Only.Slot\nA.b One Two\nGood.slot Clip\n", "clips.txt");
  // One word or three make a bad line; the good line after them must still be read.
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(log.count("clips.txt, line 1"), 1);
  EXPECT_EQ(log.count("clips.txt, line 2"), 1);
}

TEST(ClipTable, MissingFileGivesAnEmptyTable) {
  const auto t = eng::ClipTable::load("/nonexistent/clips.txt");
  EXPECT_EQ(t.size(), 0u);
  EXPECT_EQ(t.clipFor("A.b", "b"), "b");
}

}  // namespace
