/*
 * Turns the argument list into a CommandLine and prints the help, both from one table of options.
 * parse looks each argument up, takes the next one as its value where the option needs it, and
 * lets the option's set function check and store it; the first failure ends the loop with a
 * message in error. Checks that involve several options run after the loop, so the order of the
 * arguments doesn't matter to them. usage walks the same table, then adds the keys.
 */
#include "CommandLine.h"

#include <charconv>
#include <functional>

#include "GameKeys.h"
#include "engine/platform/Application.h"
#include "game/menu/StaticStrings.h"

namespace {

// One row of the table. set stores the value and returns whether it is acceptable; parse turns
// false into a "bad value" message. A flag's set gets an empty string, and those that return an
// assignment return the true just stored.
struct Option {
  const char* name;
  const char* arg;  // null: a flag
  const char* help;
  std::function<bool(CommandLine&, const std::string&)> set;
};

// Succeeds only when the whole text is a number that fits T: "12" passes, while "", " 12", "+12"
// and "12x" fail. "12x" still leaves 12 in out, because from_chars stops at the x and the end
// check comes afterwards, so a caller must not use out after false.
template <class T>
bool parseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// A headless window is a picture in memory: a side past this would ask for gigabytes.
constexpr int kLargestWindowSide = 8192;

// "WxH" with both sides from 1 to kLargestWindowSide.
bool parseSize(const std::string& s, int& w, int& h) {
  // The text is split at the first x: "800x600" gives 800 and 600, while "800x600x2" fails because
  // "600x2" is not a number. Both sides go to locals first, so w and h keep their old values when
  // anything is wrong.
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  int pw = 0, ph = 0;
  if (!parseNumber(s.substr(0, x), pw) || !parseNumber(s.substr(x + 1), ph) || pw <= 0 || ph <= 0)
    return false;
  if (pw > kLargestWindowSide || ph > kLargestWindowSide) return false;
  w = pw;
  h = ph;
  return true;
}

const std::vector<Option>& options() {
  // Built on the first call and then shared, so the pointers parse keeps to its rows stay valid.
  // The order of the rows is the order in the help text.
  static const std::vector<Option> table = {
      {"--help", nullptr, "show this help and exit",
       [](CommandLine& c, const std::string&) { return c.help = true; }},
      {"--version", nullptr, "print the version and exit",
       [](CommandLine& c, const std::string&) { return c.version = true; }},
      {"--headless", nullptr, "run without a window or sound device, 1/60 s per frame, fixed seed",
       [](CommandLine& c, const std::string&) { return c.headless = true; }},
      {"--frames", "N", "stop after N frames",
       [](CommandLine& c, const std::string& v) { return parseNumber(v, c.frames) && c.frames >= 0; }},
      {"--seed", "N", "seed of the random source",
       [](CommandLine& c, const std::string& v) {
         // Parsed as unsigned, so a minus sign is refused rather than wrapped round to a large
         // seed.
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
      {"--screenshot", "FILE",
       "save the last frame (see --frames; else the first) as PNG: the 774x448 view, or with --window "
       "the whole window as shown",
       [](CommandLine& c, const std::string& v) {
         c.screenshot = v;
         return !v.empty();
       }},
      {"--fullscreen", nullptr, "start in fullscreen (F11 or Alt+Enter switches)",
       [](CommandLine& c, const std::string&) { return c.fullscreen = true; }},
      {"--window", "WxH", "window size in points, headless too (default 1161x672; headless 774x448)",
       [](CommandLine& c, const std::string& v) {
         // One assignment both records that a size was given and reports whether it was valid.
         return c.windowGiven = parseSize(v, c.windowWidth, c.windowHeight);
       }},
      {"--no-vsync", nullptr, "present without waiting for the display",
       [](CommandLine& c, const std::string&) {
         c.vsync = false;
         return true;
       }},
      {"--script", "FILE",
       "play timed inputs: <frame> <key> down|up, <frame> pointer down|move|up <x> <y> [finger]",
       [](CommandLine& c, const std::string& v) {
         c.script = v;
         return !v.empty();
       }},
      {"--trace", "FILE.csv", "write one row per physics step of the level (player, score, time)",
       [](CommandLine& c, const std::string& v) {
         c.trace = v;
         return !v.empty();
       }},
      {"--dump-state", "FILE.json", "on exit, write the hub, the player, the saved keys and the entities",
       [](CommandLine& c, const std::string& v) {
         c.dumpState = v;
         return !v.empty();
       }},
      {"--frame-log", "FILE", "write a line per presented frame: monotonic seconds and the scene",
       [](CommandLine& c, const std::string& v) {
         c.frameLog = v;
         return !v.empty();
       }},
      {"--fps", "N",
       "frame rate of the window (default 60; 0: the display's, or with --no-vsync as fast as it goes)",
       [](CommandLine& c, const std::string& v) {
         // 0 is a valid rate with its own meaning, which is why c.fps is an optional: absent and 0
         // have to stay distinct.
         int fps = 0;
         if (!parseNumber(v, fps) || fps < 0 || fps > 1000) return false;
         c.fps = fps;
         return true;
       }},
      {"--play-sound", "NAME", "play the effect clip NAME once through the sound device, then exit",
       [](CommandLine& c, const std::string& v) {
         c.playSound = v;
         return !v.empty();
       }},
      {"--play-music", "NAME", "play the music clip NAME once through the sound device, then exit",
       [](CommandLine& c, const std::string& v) {
         c.playMusic = v;
         return !v.empty();
       }},
      {"--level", "N", "play level N (1 to 80)",
       [](CommandLine& c, const std::string& v) {
         // Only the number's form is checked here. Its range depends on --map and --check-map,
         // which may come later on the line, so parse judges it after the loop.
         int n = 0;
         if (!parseNumber(v, n)) return false;
         c.level = n;
         return true;
       }},
      {"--map", "FILE.tmx", "play this map file in place of the level's bundled map",
       [](CommandLine& c, const std::string& v) {
         c.mapFile = v;
         return !v.empty();
       }},
      {"--ads", "fill|none|slow", "house adverts for this run: always ready, never, or after a long load",
       [](CommandLine& c, const std::string& v) {
         c.ads = v;
         return v == "fill" || v == "none" || v == "slow";
       }},
      {"--enemy-templates", "DIR", "read the enemy template files from DIR instead of the shipped ones",
       [](CommandLine& c, const std::string& v) {
         c.enemyTemplates = v;
         return !v.empty();
       }},
      {"--content", "DIR",
       "play the maps, templates, art, sounds and fonts of DIR (default: found beside the binary)",
       [](CommandLine& c, const std::string& v) {
         c.contentDir = v;
         return !v.empty();
       }},
      {"--time-url", "URL", "the network clock's address for this run (http or https)",
       [](CommandLine& c, const std::string& v) {
         c.timeUrl = v;
         return eng::Application::isWebAddress(v);
       }},
      {"--bot", nullptr,
       "headless: find a run that finishes --level N (or --map), print it as one JSON line, exit",
       [](CommandLine& c, const std::string&) { return c.bot = c.headless = c.memoryStore = true; }},
      {"--bot-out", "FILE", "with --bot: write the run found as a --script file",
       [](CommandLine& c, const std::string& v) {
         c.botOut = v;
         return !v.empty();
       }},
      {"--bot-budget", "FRAMES", "with --bot: simulated frames the search may spend (default 6000000)",
       [](CommandLine& c, const std::string& v) { return parseNumber(v, c.botBudget) && c.botBudget > 0; }},
      {"--bot-snapshots", "N", "with --bot: game copies kept for the search at most (default 400)",
       [](CommandLine& c, const std::string& v) {
         // Both limits are included: 16 and 4000 pass, 15 and 4001 do not.
         return parseNumber(v, c.botSnapshots) && c.botSnapshots >= 16 && c.botSnapshots <= 4000;
       }},
      {"--check-map", "FILE.tmx",
       "read and build one map as --level N (or N of a levelN.tmx name), print a JSON summary and exit (1 if "
       "it fails)",
       [](CommandLine& c, const std::string& v) {
         c.checkMap = v;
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
    // The whole argument has to equal a name, so "--seed=5" is an unknown option; the value must
    // be an argument of its own.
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
      // The next argument is taken as the value whatever it looks like, and the extra step of i
      // keeps it from being read as an option: "--data-dir --headless" names a folder called
      // "--headless".
      value = args[++i];
    }
    if (!found->set(c, value)) {
      c.error = "bad value for " + std::string(found->name) + ": " + value;
      return c;
    }
  }
  // From here on each check may replace the message of an earlier one, so the user sees the last
  // that failed. frames is -1 when not given, which lets a screenshot of the first frame through;
  // only an explicit 0 is refused.
  if (!c.screenshot.empty() && c.frames == 0) c.error = "--screenshot needs at least one frame";
  // A designer's map (--map, --check-map) may stand in for a level past the bundled ones.
  const int lastLevel = game::StaticStrings::LevelsCount;
  // A level past lastLevel passes when either map option is given, but 0 or a negative number is
  // refused even then.
  if (c.level && (*c.level < 1 || (*c.level > lastLevel && c.mapFile.empty() && c.checkMap.empty())))
    c.error = "--level " + std::to_string(*c.level) + ": there is no such level (1 to " +
              std::to_string(lastLevel) + ")";
  if (c.bot && !c.level) c.error = "--bot needs --level N";
  // frames >= 0 means that --frames was given, since its setter refuses negative numbers and the
  // default is -1.
  if (c.bot && (!c.script.empty() || c.frames >= 0 || !c.screenshot.empty()))
    c.error = "--bot plays by itself: no --script, --frames or --screenshot";
  // A fresh CommandLine supplies the default budget, so the number is written down in one place
  // only.
  if (!c.bot && (!c.botOut.empty() || c.botBudget != CommandLine{}.botBudget))
    c.error = "--bot-out and --bot-budget go with --bot";
  if (!c.playSound.empty() && !c.playMusic.empty())
    c.error = "--play-sound and --play-music: one clip at a time";
  return c;
}

std::string CommandLine::usage() {
  std::string s = "usage: hoplands [options]\n\noptions:\n";
  for (auto& o : options()) {
    std::string left = std::string("  ") + o.name + (o.arg ? std::string(" ") + o.arg : "");
    // Short names are padded to a 24-column field: "  --frames N" has 12 characters and gets 12
    // spaces. A longer one is kept whole and pushes its help text to the right.
    if (left.size() < 24) left.resize(24, ' ');
    s += left + " " + o.help + "\n";
  }
  s += "\nkeys (the names --script uses):\n";
  auto row = [&s](const std::string& key, const char* does) {
    std::string left = "  " + key;
    // Unlike the option rows, this also cuts: with the two leading spaces, a key name has room for
    // 22 characters.
    left.resize(24, ' ');
    s += left + " " + does + "\n";
  };
  for (const GameKey& k : gameKeys()) row(k.name, k.does);
  row("F11, Alt+Enter", "switch fullscreen");
  return s;
}
