#pragma once
#include <optional>
#include <string>
#include <vector>

// What the command line asked for. Options that take a value keep it as text until used.
struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  int frames = -1;  // -1: run until quit
  std::optional<unsigned long long> seed;
  std::string dataDir;

  // Set when parsing fails; the message is for the user.
  std::string error;

  static CommandLine parse(const std::vector<std::string>& args);
  static std::string usage();
};
