// Resident memory of the whole game in level 1, the way a player runs it: the game's own binary
// plays the level for ten seconds (windowed, under a display such as Xvfb, and headless) and the
// peak resident size of the process is read when it ends. SDL's software renderer and its dummy
// sound driver make the runs alike on every machine while still mixing and streaming the music.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double kTargetMb = 57.0;

// Peak resident megabytes of one run, or a negative number when it could not be run.
double peakResidentMb(bool headless) {
  const std::string data = (std::filesystem::temp_directory_path() / "hoplands_bench_memory").string();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The game's log would break up the benchmark's table.
    if (FILE* quiet = std::fopen("/dev/null", "w")) {
      dup2(fileno(quiet), STDOUT_FILENO);
      dup2(fileno(quiet), STDERR_FILENO);
    }
    const char* argv[] = {HOPLANDS_GAME_BINARY,
                          "--level",
                          "1",
                          "--frames",
                          "600",
                          "--data-dir",
                          data.c_str(),
                          headless ? "--headless" : nullptr,
                          nullptr};
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void report(benchmark::State& state, bool headless) {
  double mb = 0;
  for (auto _ : state) mb = peakResidentMb(headless);
  if (mb < 0) {
    state.SkipWithError("the game did not run to its last frame");
    return;
  }
  state.counters["peak_resident_MB"] = mb;
  state.counters["target_MB"] = kTargetMb;
  if (mb > kTargetMb) state.SkipWithError("peak resident memory above the target");
}

void BM_Level1ResidentWindowed(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display: run under Xvfb (xvfb-run make bench)");
    return;
  }
  report(state, false);
}
BENCHMARK(BM_Level1ResidentWindowed)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Level1ResidentHeadless(benchmark::State& state) { report(state, true); }
BENCHMARK(BM_Level1ResidentHeadless)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
