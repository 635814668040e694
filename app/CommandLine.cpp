#include "CommandLine.h"

#include <charconv>
#include <functional>

namespace {

struct Option {
  const char* name;
  const char* arg;  // null: a flag
  const char* help;
  std::function<bool(CommandLine&, const std::string&)> set;
};

template <class T>
bool parseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

const std::vector<Option>& options() {
  static const std::vector<Option> table = {
      {"--help", nullptr, "show this help and exit", [](CommandLine& c, const std::string&) { return c.help = true; }},
      {"--version", nullptr, "print the version and exit",
       [](CommandLine& c, const std::string&) { return c.version = true; }},
      {"--headless", nullptr, "run without a window or sound device, 1/60 s per frame, fixed seed",
       [](CommandLine& c, const std::string&) { return c.headless = true; }},
      {"--frames", "N", "stop after N frames",
       [](CommandLine& c, const std::string& v) { return parseNumber(v, c.frames) && c.frames >= 0; }},
      {"--seed", "N", "seed of the random source",
       [](CommandLine& c, const std::string& v) {
         unsigned long long s = 0;
         if (!parseNumber(v, s)) return false;
         c.seed = s;
         return true;
       }},
      {"--data-dir", "DIR", "folder of the saved state (default: the per-user data folder)",
       [](CommandLine& c, const std::string& v) {
         c.dataDir = v;
         return !v.empty();
       }},
  };
  return table;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Option* found = nullptr;
    for (auto& o : options())
      if (a == o.name) found = &o;
    if (!found) {
      c.error = "unknown option: " + a;
      return c;
    }
    std::string value;
    if (found->arg) {
      if (i + 1 >= args.size()) {
        c.error = std::string(found->name) + " needs a value " + found->arg;
        return c;
      }
      value = args[++i];
    }
    if (!found->set(c, value)) {
      c.error = "bad value for " + std::string(found->name) + ": " + value;
      return c;
    }
  }
  return c;
}

std::string CommandLine::usage() {
  std::string s = "usage: hoplands [options]\n\noptions:\n";
  for (auto& o : options()) {
    std::string left = std::string("  ") + o.name + (o.arg ? std::string(" ") + o.arg : "");
    if (left.size() < 24) left.resize(24, ' ');
    s += left + " " + o.help + "\n";
  }
  return s;
}
