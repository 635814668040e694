#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace synth {

// A malformed source file: the message names the file and the line.
class ParseError : public std::runtime_error {
 public:
  ParseError(const std::string& source, int line, const std::string& message);
  int line() const { return line_; }

 private:
  int line_;
};

// One non-empty line of a source file, split into whitespace-separated tokens, comments removed.
struct SourceLine {
  int number = 0;
  std::vector<std::string> tokens;
};

// Splits the text of a .sfx or .song file into lines and tokens and converts token values,
// reporting every problem as a ParseError that names the source and line.
class SourceText {
 public:
  SourceText(std::string sourceName, const std::string& text);

  const std::string& name() const { return name_; }
  const std::vector<SourceLine>& lines() const { return lines_; }

  [[noreturn]] void fail(int line, const std::string& message) const;
  [[noreturn]] void fail(const SourceLine& line, const std::string& message) const;

  // Number of value tokens after the key must lie in [minCount, maxCount].
  void expectArgs(const SourceLine& line, std::size_t minCount, std::size_t maxCount) const;
  double number(const SourceLine& line, std::size_t index, double minValue, double maxValue) const;
  int integer(const SourceLine& line, std::size_t index, int minValue, int maxValue) const;
  bool flag(const SourceLine& line, std::size_t index) const;
  // A frequency given in Hz ("440") or as a note name ("A4", "C#5", "Bb3").
  double frequency(const SourceLine& line, std::size_t index) const;

  // "C4" -> 60, "A4" -> 69, "C#5"/"Db5" -> 73; returns false when the text is not a note.
  static bool parseNote(const std::string& text, int& midi);
  static double midiToHz(double midi);

 private:
  std::string name_;
  std::vector<SourceLine> lines_;
};

}  // namespace synth
