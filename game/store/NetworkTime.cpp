/*
 * Turns the time endpoint's reply into checked numbers. parse cuts it at the slashes, trims both
 * halves and passes them to parseDate and parseTimeOfDay; if either refuses its half, the whole
 * reply is refused. Nothing here keeps state, so the calls need no order.
 */
#include "game/store/NetworkTime.h"

#include <vector>

namespace game {

namespace {

std::string trimmed(const std::string& s) {
  const char* blanks = " \t\r\n";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  // Some character is not blank by now, so the second search must succeed too.
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty fields are kept, so "2019--15" gives three parts and fails later on its empty month.
  for (size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + 1)
    parts.push_back(s.substr(start, at - start));
  parts.push_back(s.substr(start));
  return parts;
}

// Digits only, between minLen and maxLen of them.
std::optional<int> digits(const std::string& s, size_t minLen, size_t maxLen) {
  // The callers allow four digits at most, which keeps the sum below far from overflowing.
  if (s.size() < minLen || s.size() > maxLen) return std::nullopt;
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

bool validDate(int year, int month, int day) {
  // The month is checked before daysInMonth, which would read outside its table for month 0 or 13.
  return year >= NetworkTime::kEarliestYear && year <= NetworkTime::kLatestYear && month >= 1 &&
         month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

}  // namespace

std::optional<int> NetworkTime::parseDate(const std::string& date) {
  const auto fields = split(date, '-');
  if (fields.size() != 3) return std::nullopt;
  const auto year = digits(fields[0], 4, 4), month = digits(fields[1], 2, 2), day = digits(fields[2], 2, 2);
  if (!year || !month || !day || !validDate(*year, *month, *day)) return std::nullopt;
  // Year first, so that later dates are larger numbers: 20190000 + 700 + 15 = 20190715.
  return *year * 10000 + *month * 100 + *day;
}

std::optional<int> NetworkTime::parseTimeOfDay(const std::string& time) {
  const auto fields = split(trimmed(time), ':');
  if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
  const auto h = digits(fields[0], 1, 2), m = digits(fields[1], 1, 2);
  const auto s = fields.size() == 3 ? digits(fields[2], 1, 2) : std::optional<int>(0);
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  // 14:05:33 gives 50400 + 300 + 33 = 50733.
  return *h * 3600 + *m * 60 + *s;
}

bool NetworkTime::plausibleDateNumber(int number) {
  // Undoes parseDate's sum: 20190715 gives 2019, then 201907 % 100 = 7, then 15. Zero and negative
  // numbers fail on the year.
  return validDate(number / 10000, number / 100 % 100, number % 100);
}

std::optional<NetworkTime> NetworkTime::parse(const std::string& reply) {
  const auto parts = split(reply, '/');
  if (parts.size() < 2) return std::nullopt;
  NetworkTime t;
  t.date = trimmed(parts[0]);
  t.time = trimmed(parts[1]);
  const auto number = parseDate(t.date);
  const auto seconds = parseTimeOfDay(t.time);
  if (!number || !seconds) return std::nullopt;
  t.dateNumber = *number;
  t.secondsOfDay = *seconds;
  return t;
}

}  // namespace game
