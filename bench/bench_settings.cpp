// Cost of the settings store operations the game calls at the moment of use
// (a coin picked up is one setInt; every balance label refresh is one getInt).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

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

}  // namespace

BENCHMARK_MAIN();
