#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "App.h"
#include "Audition.h"
#include "CommandLine.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/MapCheck.h"
#include "game/menu/DataFolder.h"

namespace {

// The desktop platform driver: a plain loop, paced between frames when vsync does not pace it.
int runDesktop(App& app) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (true) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!app.frame()) break;
    const double budget = app.frameBudget();  // the game may change its frame rate while running
    if (budget > 0) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  return app.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl = CommandLine::parse(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "hoplands: %s\n\n%s", cl.error.c_str(), CommandLine::usage().c_str());
    return 2;
  }
  if (cl.help) {
    std::printf("%s", CommandLine::usage().c_str());
    return 0;
  }
  if (cl.version) {
    std::printf("hoplands %s\n", HOPLANDS_VERSION);
    return 0;
  }
  if (!cl.playSound.empty() || !cl.playMusic.empty()) return auditionClip(cl);
  if (!cl.checkMap.empty()) {
    // The linter builds the map headless and answers on stdout only; logs go to stderr.
    eng::SettingsStore::open(cl.dataDir.empty() ? game::defaultDataFolder() : cl.dataDir);
    const game::MapCheckResult r = game::checkMap(cl.checkMap, cl.level.value_or(1));
    std::printf("%s\n", r.json.c_str());
    return r.ok ? 0 : 1;
  }
  App app(cl);
  if (!app.start()) return 1;
  return runDesktop(app);
}
