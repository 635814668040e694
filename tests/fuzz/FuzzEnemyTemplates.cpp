// Feeds arbitrary bytes to the enemy template reader as one kind's file beside the shipped ones and,
// when the files read, builds every slot the way a level does. Any crash, hang, sanitizer report
// or runaway allocation is a finding; a refusal with a message is the expected answer.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/templates/EnemyTemplateData.h"
#include "game/templates/EnemyTemplates.h"

namespace {
void quiet(void*, int, SDL_LogPriority, const char*) {}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_LogSetOutputFunction(quiet, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::EnemyTemplateData d = game::EnemyTemplateData::shipped();
  std::string error;
  if (!game::EnemyTemplateData::parse("fuzzed.json", std::string(reinterpret_cast<const char*>(data), size),
                                      d, error))
    return 0;
  if (!game::EnemyTemplateData::checkLinks(d).empty()) return 0;
  eng::Engine engine;
  game::registerEnemyTemplates(engine.templates(), d);
  engine.registerScene("fuzz", [](eng::Scene&) {});
  engine.loadSceneNow("fuzz");
  for (const auto& [slot, e] : d.slots)
    if (e.file == "enemies/fuzzed.json") engine.scene()->instantiate(slot, {0, 0, 0});
  engine.frame(0.02);
  return 0;
}
