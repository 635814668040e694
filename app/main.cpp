#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/SettingsStore.h"
#include "game/menu/DataFolder.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

int run(const CommandLine& cl) {
  eng::SettingsStore::open(cl.dataDir.empty() ? game::defaultDataFolder() : cl.dataDir);
  eng::AudioDevice& audio = eng::AudioDevice::instance();
  audio.setClipFolder(std::string(HOPLANDS_BUILT_ASSETS) + "/audio");
  if (!cl.headless) audio.useMixer();
  eng::Engine engine;
  eng::Random::seed(cl.seed.value_or(cl.headless ? 1 : static_cast<unsigned long long>(time(nullptr))));
  engine.registerScene("Empty", [](eng::Scene&) {});
  engine.loadSceneNow("Empty");
  for (int n = 0; !engine.quitRequested() && (cl.frames < 0 || n < cl.frames); ++n) {
    engine.frame(kHeadlessFrame);
    if (cl.frames < 0 && !cl.headless) break;  // no window yet: nothing to show
  }
  audio.useSilent();  // let go of the sound card while SDL is still up
  return 0;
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
  return run(cl);
}
