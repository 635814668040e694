// Cost of the settings store operations the game calls at the moment of use
// (a coin picked up is one setInt; every balance label refresh is one getInt).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// A store in a fresh temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "hoplands-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    store_ = std::make_unique<eng::SettingsStore>(dir_);
  }
  ~TempStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  eng::SettingsStore& store() { return *store_; }

 private:
  std::string dir_;
  std::unique_ptr<eng::SettingsStore> store_;
};

void BM_SetInt(benchmark::State& state) {
  TempStore temp;
  int32_t coins = 0;
  for (auto _ : state) temp.store().setInt("COINS", ++coins);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt);

// Many distinct keys, as the per-level keys grow over a playthrough.
void BM_SetIntManyKeys(benchmark::State& state) {
  TempStore temp;
  int n = 0;
  for (auto _ : state) {
    temp.store().setInt("POINTS" + std::to_string(n % 240), n);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntManyKeys);

void BM_GetInt(benchmark::State& state) {
  TempStore temp;
  for (int level = 1; level <= 80; ++level) temp.store().setInt("STARS" + std::to_string(level), 3);
  temp.store().setInt("COINS", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(temp.store().getInt("COINS"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsent(benchmark::State& state) {
  TempStore temp;
  for (auto _ : state) benchmark::DoNotOptimize(temp.store().getInt("UNLOCKED_LEVELS61"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntAbsent);

void BM_SetString(benchmark::State& state) {
  TempStore temp;
  for (auto _ : state) temp.store().setString("PLAYER_STATE", "2;14");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString);

// The level view reads 80 star keys when it opens.
void BM_Read80StarKeys(benchmark::State& state) {
  TempStore temp;
  for (int level = 1; level <= 80; ++level) temp.store().setInt("STARS" + std::to_string(level), level % 4);
  for (auto _ : state) {
    int total = 0;
    for (int level = 1; level <= 80; ++level) total += temp.store().getInt("STARS" + std::to_string(level));
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Read80StarKeys);

void BM_OpenExisting(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "hoplands-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    eng::SettingsStore seed(pattern);
    for (int i = 0; i < 300; ++i) seed.setInt("KEY" + std::to_string(i), i);
  }
  for (auto _ : state) {
    eng::SettingsStore store(pattern);
    benchmark::DoNotOptimize(store.getInt("KEY1"));
  }
  std::error_code ec;
  fs::remove_all(pattern, ec);
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMicrosecond);

// A coin picked up while another program holds the write lock: the write waits in memory.
void BM_AddIntWhileLocked(benchmark::State& state) {
  TempStore temp;
  temp.store().setInt("COINS", 0);
  sqlite3* other = nullptr;
  sqlite3_open(temp.store().databasePath().c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(temp.store().addInt("COINS", 1));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddIntWhileLocked);

// The slow tail of a run of pickups: every 256 pages of log, a merge into the file starts (on a
// thread of its own). Counts the calls over 4 ms; on a loaded machine the scheduler adds its own.
void BM_AddIntTailOfTenThousand(benchmark::State& state) {
  TempStore temp;
  std::vector<double> ms;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      const auto start = std::chrono::steady_clock::now();
      temp.store().addInt("COINS", 1);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["max_ms"] = ms.back();
  state.counters["over_4ms"] = static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 4.0));
}
BENCHMARK(BM_AddIntTailOfTenThousand)->Unit(benchmark::kMillisecond)->Iterations(1);

// Merging the log at exit or on the way to the background, after a level's worth of pickups.
void BM_CheckpointAfterALevel(benchmark::State& state) {
  TempStore temp;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 200; ++i) temp.store().addInt("COINS", 1);
    state.ResumeTiming();
    temp.store().checkpoint();
  }
}
BENCHMARK(BM_CheckpointAfterALevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
