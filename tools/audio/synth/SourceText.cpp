/*
 * Splits source text into numbered lines of tokens and converts single tokens into checked values.
 * The first token of a line is its key, so value indexes start at 1. Blank and comment-only lines
 * are dropped, which is why the readers can quote tokens[0] in their messages without a check.
 * Every problem ends in fail, which throws, so a reader that returns has a valid value.
 */
#include "SourceText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace synth {

ParseError::ParseError(const std::string& source, int line, const std::string& message)
    : std::runtime_error(source + ", line " + std::to_string(line) + ": " + message), line_(line) {}

SourceText::SourceText(std::string sourceName, const std::string& text) : name_(std::move(sourceName)) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before empty lines are dropped, so messages match the line numbers of the source.
    ++number;
    // '#' opens a comment at the start of a line or after a blank, so sharps like C#5 survive.
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
        raw.erase(i);
        break;
      }
    }
    std::istringstream words(raw);
    SourceLine line;
    line.number = number;
    std::string word;
    while (words >> word) line.tokens.push_back(word);
    if (!line.tokens.empty()) lines_.push_back(std::move(line));
  }
}

void SourceText::fail(int line, const std::string& message) const { throw ParseError(name_, line, message); }

void SourceText::fail(const SourceLine& line, const std::string& message) const {
  fail(line.number, message);
}

void SourceText::expectArgs(const SourceLine& line, std::size_t minCount, std::size_t maxCount) const {
  // The key is not counted; a line without tokens would wrap this unsigned subtraction.
  std::size_t count = line.tokens.size() - 1;
  if (count >= minCount && count <= maxCount) return;
  std::string want = minCount == maxCount ? std::to_string(minCount)
                                          : std::to_string(minCount) + " to " + std::to_string(maxCount);
  fail(line, "'" + line.tokens[0] + "' takes " + want + " value(s), got " + std::to_string(count));
}

double SourceText::number(const SourceLine& line, std::size_t index, double minValue, double maxValue) const {
  if (index >= line.tokens.size()) fail(line, "'" + line.tokens[0] + "' is missing a value");
  const std::string& text = line.tokens[index];
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // The whole token must be used up, so "12x" is refused while "1e3" passes. strtod also accepts
  // "inf" and "nan", which isfinite rejects.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
    fail(line, "'" + line.tokens[0] + "': '" + text + "' is not a number");
  }
  if (value < minValue || value > maxValue) {
    // A stream prints a limit as 0.5, where std::to_string would give 0.500000.
    std::ostringstream msg;
    msg << "'" << line.tokens[0] << "': " << text << " is outside " << minValue << " .. " << maxValue;
    fail(line, msg.str());
  }
  return value;
}

int SourceText::integer(const SourceLine& line, std::size_t index, int minValue, int maxValue) const {
  // Reading through number makes "4.0" a valid 4 and "4.5" an error, and its range check ensures
  // that the cast below fits.
  double value = number(line, index, minValue, maxValue);
  if (value != std::floor(value)) {
    fail(line, "'" + line.tokens[0] + "': '" + line.tokens[index] + "' is not a whole number");
  }
  return static_cast<int>(value);
}

bool SourceText::flag(const SourceLine& line, std::size_t index) const {
  if (index >= line.tokens.size()) fail(line, "'" + line.tokens[0] + "' is missing a value");
  const std::string& text = line.tokens[index];
  if (text == "yes" || text == "on" || text == "true") return true;
  if (text == "no" || text == "off" || text == "false") return false;
  fail(line, "'" + line.tokens[0] + "': '" + text + "' is not yes or no");
}

double SourceText::frequency(const SourceLine& line, std::size_t index) const {
  if (index < line.tokens.size()) {
    int midi = 0;
    // Note names skip the Hz limits below: "C-1" is accepted and gives about 8.2 Hz. A missing
    // token falls through to number, which reports it.
    if (parseNote(line.tokens[index], midi)) return midiToHz(midi);
  }
  return number(line, index, 1.0, 100000.0);
}

// Writes midi only on success. For "Bb3", B is 11, the flat makes it 10, and (3 + 1) * 12 + 10 =
// 58.
bool SourceText::parseNote(const std::string& text, int& midi) {
  if (text.size() < 2) return false;
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitone[letter - 'A'];
  std::size_t pos = 1;
  if (text[pos] == '#') {
    ++semitone;
    ++pos;
  } else if (text[pos] == 'b') {
    --semitone;
    ++pos;
  }
  // An accidental with no octave, such as "C#", ends here before text[pos] is read.
  if (pos >= text.size()) return false;
  bool negative = false;
  if (text[pos] == '-') {
    negative = true;
    ++pos;
  }
  // Exactly one octave digit must remain, so "C10" is not a note.
  if (pos + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return false;
  int octave = text[pos] - '0';
  if (negative) octave = -octave;
  midi = (octave + 1) * 12 + semitone;
  return true;
}

double SourceText::midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace synth
