/*
 * Runs the autoplay bot from start to exit code. It starts a headless game, plays past the start
 * overlay, and lets the search explore through a pool of game copies. A finished run is written as
 * a script and replayed in a new process, and it counts as finished only if that process reaches
 * the same score and stars. One JSON line on standard output reports the result, while messages go
 * to standard error.
 */
#include "app/bot/BotMain.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/bot/BotGame.h"
#include "app/bot/Macros.h"
#include "app/bot/NodePool.h"
#include "app/bot/Search.h"
#include "engine/platform/Worker.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kLongestPrelude = 600;

// The defaults describe a failure: `ran` turns true only after the child exited with 0 and left a
// readable dump.
struct Replay {
  bool ran = false;
  bool finished = false;
  int score = 0;
  int stars = 0;
};

// The header lines begin with '#', so the script parser skips them. The result must be a single
// line, or its second line would be read as an event.
std::string scriptText(const CommandLine& cl, const bot::SearchResult& r, const std::string& resultJson) {
  std::string s = "# A run through level " + std::to_string(*cl.level);
  if (!cl.mapFile.empty()) s += " (map " + fs::path(cl.mapFile).filename().string() + ")";
  s += " found by the autoplay bot; replay it with --script. `make runs` finds it again.\n";
  s += "# result: " + resultJson + "\n";
  return s + bot::scriptLines(r.keys);
}

// Plays the script in a fresh game process, the way a test or a player's --script would.
Replay replay(const CommandLine& cl, const std::string& script, long frames) {
  Replay out;
  // A writable array, because mkdtemp replaces the X characters in place.
  char dirTemplate[] = "/tmp/hoplands-bot-XXXXXX";
  if (!mkdtemp(dirTemplate)) return out;
  const std::string dir = dirTemplate;
  const std::string dump = dir + "/state.json";
  std::vector<std::string> args = {
      "hoplands", "--headless", "--level",  std::to_string(*cl.level), "--data-dir",   dir,
      "--script", script,       "--frames", std::to_string(frames),    "--dump-state", dump};
  if (!cl.mapFile.empty()) args.insert(args.end(), {"--map", cl.mapFile});
  if (cl.seed) args.insert(args.end(), {"--seed", std::to_string(*cl.seed)});
  // These pointers lead into the strings of `args`, so they are collected after the last insert; a
  // later one could move the strings.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  // The tests run left to right: the status means something only after a successful spawn and
  // wait.
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    std::ifstream in(dump);
    // With exceptions turned off, a missing or broken dump gives a discarded value, which
    // is_object then refuses.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object()) {
      out.ran = true;
      const auto& panels = j["panels"];
      out.finished = std::find(panels.begin(), panels.end(), "LevelFinishGUI") != panels.end();
      out.score = j["hub"].value("score", 0);
      out.stars = j["prefs"].value("STARS" + std::to_string(*cl.level), 0);
    }
  }
  std::error_code ec;
  // The error_code form does not throw, so a failed clean-up cannot spoil the result.
  fs::remove_all(dir, ec);
  return out;
}

// Frames become seconds with two decimals: a finish at frame 1234 is 20.5667 s and is reported as
// 20.57. An unset finish frame (-1) gives 0. The ordered type keeps the keys in the order written
// here.
nlohmann::ordered_json resultLine(const CommandLine& cl, const bot::SearchResult& found) {
  const long finishFrame = found.last.finishFrame;
  return {{"level", *cl.level},
          {"finished", found.finished},
          {"time", finishFrame >= 0 ? std::round(double(finishFrame) * kFrameSeconds * 100) / 100 : 0.0},
          {"score", found.last.score},
          {"stars", found.last.stars},
          {"deaths", found.last.deaths},
          {"frames", static_cast<long>(found.keys.size())},
          {"searched_frames", found.searchedFrames},
          {"furthest_x", std::round(double(found.furthestX) * 100) / 100}};
}

}  // namespace

// Returns 0 only for a finished run whose replay agreed, and 1 in the other cases. The inner block
// ends the App before the replay process starts, which is why `found` is declared outside it.
int runBot(const CommandLine& commandLine) {
  // Copies of the game are made with fork(): nothing may run beside the main thread.
  eng::Worker::keepToOneThread();
  // Large blocks from the heap rather than one mapping each: fork() copies every mapping's books.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  CommandLine cl = commandLine;
  cl.headless = true;
  cl.memoryStore = true;
  bot::SearchResult found;
  {
    App app(cl);
    if (!app.start()) return 1;
    bot::BotGame game(app, *cl.level);
    // Keys do nothing until the "Get Ready" overlay has gone: the search starts once the level has.
    int prelude = 0;
    // Counts the frames played before the start, for the search to take into account. After 600
    // frames, 10 seconds at 60 per second, it goes on even if the level has not started.
    for (; prelude < kLongestPrelude && !game.facts().started; ++prelude)
      if (!app.frame()) return 1;
    const bot::BotGame::Facts facts = game.facts();
    if (!facts.hasGoal && !facts.hasBoss) {
      // Nothing could ever finish it: say so at once rather than spend the whole budget.
      std::fprintf(stderr,
                   "hoplands: --bot: the level has neither a goal flag nor a boss; it cannot be finished\n");
      found.furthestX = facts.startX;
      std::printf("%s\n", resultLine(cl, found).dump().c_str());
      return 1;
    }
    // The pool's callback refers to `game`, so the pool has to be stopped before `game` goes out
    // of scope.
    bot::NodePool pool;
    std::string error;
    if (!pool.start(
            [&game](const bot::Command& c, const uint8_t* path, bot::Outcome& o) { game.play(c, path, o); },
            error)) {
      std::fprintf(stderr, "hoplands: --bot: %s\n", error.c_str());
      return 1;
    }
    bot::SearchOptions options;
    options.budgetFrames = cl.botBudget;
    options.snapshots = cl.botSnapshots;
    options.preludeFrames = prelude;
    found = bot::Search(pool, facts, options).run();
    pool.stop();
  }

  nlohmann::ordered_json line = resultLine(cl, found);
  int code = found.finished ? 0 : 1;
  if (found.finished) {
    // The run counts once a fresh game, started the way a script is played, agrees.
    std::string script = cl.botOut;
    // Without an output path the script goes to the temporary folder, with the process id in its
    // name to keep bots running side by side apart.
    const bool temporary = script.empty();
    if (temporary)
      script = (fs::temp_directory_path() / ("hoplands-bot-run-" + std::to_string(getpid()))).string();
    // The script's header leaves out the two figures that describe the search rather than the run.
    nlohmann::ordered_json recorded = line;
    recorded.erase("searched_frames");
    recorded.erase("furthest_x");
    {
      // The block closes the file before the replay process opens it.
      std::ofstream out(script);
      out << scriptText(cl, found, recorded.dump());
      if (!out.flush()) {
        std::fprintf(stderr, "hoplands: --bot: cannot write %s\n", script.c_str());
        return 1;
      }
    }
    // Plays 30 frames beyond the last key, so 1200 recorded frames are replayed as 1230.
    const Replay r = replay(cl, script, static_cast<long>(found.keys.size()) + 30);
    const bool agrees = r.ran && r.finished && r.score == found.last.score && r.stars == found.last.stars;
    line["replay"] = agrees ? "same" : "differs";
    if (!agrees) {
      line["finished"] = false;
      std::fprintf(stderr,
                   "hoplands: --bot: the run found does not replay the same (finished %d, score %d)\n",
                   r.finished ? 1 : 0, r.score);
      code = 1;
    }
    if (temporary) fs::remove(script);
  }
  std::printf("%s\n", line.dump().c_str());
  return code;
}
