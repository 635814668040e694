#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/store/NetworkTime.h"

namespace {

TEST(NetworkTime, ReadsTheDateNumberAndTheTimeOfDayOfAGoodReply) {
  struct Case {
    std::string reply;
    int dateNumber, secondsOfDay;
    std::string time;
  };
  const std::vector<Case> cases = {
      {"2019-07-15/14:05:33", 20190715, 14 * 3600 + 5 * 60 + 33, "14:05:33"},
      {"2019-07-15/14:05", 20190715, 14 * 3600 + 5 * 60, "14:05"},  // seconds may be left out
      {"2024-02-29/0:0:0\r\n", 20240229, 0, "0:0:0"},               // a leap day; a line break after
      {" 2019-12-31 / 23:59:59 /anything/else", 20191231, 86399, "23:59:59"},
  };
  for (const auto& c : cases) {
    const auto t = game::NetworkTime::parse(c.reply);
    ASSERT_TRUE(t.has_value()) << c.reply;
    EXPECT_EQ(t->dateNumber, c.dateNumber) << c.reply;
    EXPECT_EQ(t->secondsOfDay, c.secondsOfDay) << c.reply;
    EXPECT_EQ(t->time, c.time) << c.reply;
  }
}

TEST(NetworkTime, RefusesRepliesThatAreNotADateAndATime) {
  for (const char* reply : {
           "",                     // nothing
           "2019-07-15 14:05:33",  // no "/"
           "2019-07-15",           // no time at all
           "2019-07/14:05:33",     // two date fields
           "2019-07-15-01/14:05",  // four
           "19-07-15/14:05:33",    // a short year
           "2019-7-15/14:05:33",   // a short month
           "2019-13-01/14:05:33",  // no 13th month
           "2019-02-29/14:05:33",  // not a leap year
           "2019-07-15/24:00:00",  // no hour 24
           "2019-07-15/14:60",     // no minute 60
           "2019-07-15/14",        // an hour alone
           "2019-07-15/14:05:33:01",
           "20x9-07-15/14:05:33",
           "+019-07-15/14:05:33",
           "9999-12-31/23:59:59",  // far in the future
           "1970-01-01/00:00:01",  // far in the past
           "\x89PNG\r\n\x1a\n-\xfe/\x01:\x02",
       }) {
    EXPECT_FALSE(game::NetworkTime::parse(reply).has_value()) << reply;
  }
}

TEST(NetworkTime, TellsSavedClaimDatesThatCannotBeDatesFromRealOnes) {
  EXPECT_TRUE(game::NetworkTime::plausibleDateNumber(20190715));
  for (int n : {0, -20190715, 20191301, 20190732, 99999999, 2019071, 19700101})
    EXPECT_FALSE(game::NetworkTime::plausibleDateNumber(n)) << n;
}

}  // namespace
