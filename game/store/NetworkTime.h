#pragma once
#include <optional>
#include <string>

namespace game {

// One reply of the time endpoint: "YYYY-MM-DD/HH:MM[:SS]", anything after a second "/" ignored,
// blanks and line breaks around either half allowed.
struct NetworkTime {
  std::string date;      // as sent, e.g. "2019-07-15"
  std::string time;      // as sent, e.g. "14:05:33"
  int dateNumber = 0;    // 20190715
  int secondsOfDay = 0;  // 50733

  // Years outside these are a lying or broken clock, not a date to stamp a claim with: one reply
  // from the year 9999 would otherwise stop the daily reward for good.
  static constexpr int kEarliestYear = 2000;
  static constexpr int kLatestYear = 2199;

  // Nothing unless the reply has both halves, a real calendar date in the years above and a real
  // time of day.
  static std::optional<NetworkTime> parse(const std::string& reply);
  // "YYYY-MM-DD" read as the number YYYYMMDD, or nothing.
  static std::optional<int> parseDate(const std::string& date);
  // "H:M" or "H:M:S" (one or two digits each) as seconds since midnight, or nothing.
  static std::optional<int> parseTimeOfDay(const std::string& time);
  // Whether a stored date number could have come from parseDate.
  static bool plausibleDateNumber(int number);
};

}  // namespace game
