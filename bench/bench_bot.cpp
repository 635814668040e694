// The autoplay bot's search: how many frames of the game it simulates a second, and how long it
// needs to find a run through level 1 and through each small obstacle map of the tests. The bot
// runs as the game's own binary, pinned to one processor, so the times are those of one core.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Each benchmark starts the game as a child process, collects its standard output through a pipe
// and reads that text as one JSON object. Exit status and JSON must both be good before the
// counters are filled from them. The measured seconds run from before the fork to the child's end,
// so process start-up is included.
struct BotRun {
  bool ok = false;
  nlohmann::json line;
  double seconds = 0;
};

BotRun runBot(const std::vector<std::string>& extra) {
  BotRun r;
  int out[2];
  if (pipe(out) != 0) return r;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
      for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) {
          // Takes the lowest processor this process may use: with 2 and 3 allowed, it picks 2. The
          // choice survives execv.
          CPU_SET(c, &one);
          break;
        }
    sched_setaffinity(0, sizeof one, &one);
    dup2(out[1], STDOUT_FILENO);
    if (FILE* quiet = std::fopen("/dev/null", "w")) dup2(fileno(quiet), STDERR_FILENO);
    close(out[0]);
    std::vector<std::string> args = {HOPLANDS_GAME_BINARY, "--bot"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // The pointers refer into the strings of args, so args must be complete before this loop.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached when execv fails; 127 makes the parent see a failed run.
    _exit(127);
  }
  // While the parent holds a write end open, read would never report the end of the output.
  close(out[1]);
  std::string text;
  char buf[4096];
  // Drained before waitpid: a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // With exceptions off, bad text gives a discarded value, which is_object turns into a failed
  // run.
  r.line = nlohmann::json::parse(text, nullptr, false);
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.line.is_object();
  return r;
}

void report(benchmark::State& state, const std::vector<std::string>& args) {
  BotRun r;
  for (auto _ : state) r = runBot(args);
  if (!r.ok) {
    state.SkipWithError("the bot did not finish the level");
    return;
  }
  const double searched = r.line["searched_frames"].get<double>();
  state.counters["search_s"] = r.seconds;
  state.counters["searched_frames"] = searched;
  state.counters["simulated_frames_per_s"] = searched / r.seconds;
  state.counters["run_frames"] = r.line["frames"].get<double>();
}

void BM_BotLevelOne(benchmark::State& state) { report(state, {"--level", "1"}); }
// The work happens in the child, so the parent's own processor time would say almost nothing; real
// time is used.
BENCHMARK(BM_BotLevelOne)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

const char* const kMaps[] = {"gaps",      "walls", "stairs", "enemies", "shells",
                             "platforms", "lift",  "pipe",   "water",   "boss"};

void BM_BotObstacleMap(benchmark::State& state) {
  const std::string map = kMaps[state.range(0)];
  state.SetLabel(map);
  report(state, {"--map", std::string(HOPLANDS_TEST_MAPS) + "/" + map + ".tmx", "--level", "1"});
}
// Both ends of the range count, so 0 to 9 must match the ten names in kMaps.
BENCHMARK(BM_BotObstacleMap)->DenseRange(0, 9)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
