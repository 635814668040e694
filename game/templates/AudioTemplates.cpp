/*
 * Registers two builders that create an entity with a music source and the manager that plays
 * through it. The builders run when a template is instantiated, so the clip table is looked up
 * then and not at registration.
 */
#include "game/templates/AudioTemplates.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipTable.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "game/audio/GameMusicManager.h"
#include "game/audio/SoundsManager.h"

namespace game {

namespace {

eng::ClipTable clipTable() {
  return eng::ClipTable::load(eng::AudioDevice::instance().clipFolder() + "/clips.txt");
}

eng::Entity* buildMusicManager(eng::Scene& scene) {
  eng::Entity* e = scene.createEntity("GameMusicManager");
  auto* source = e->addComponent<eng::MusicSource>();
  source->setLoop(true);
  source->setVolume(1);
  e->addComponent<GameMusicManager>()->assignClips(clipTable());
  return e;
}

eng::Entity* buildSoundsManager(eng::Scene& scene) {
  eng::Entity* e = scene.createEntity("SoundsManager");
  auto* source = e->addComponent<eng::MusicSource>();
  // The second argument is the clip name used when the table has no entry for this key.
  source->setClip(
      eng::AudioDevice::instance().loadClip(clipTable().clipFor("SoundsManager.ButtonClick", "ButtonClick")));
  // The manager plays through the source on its own entity.
  e->addComponent<SoundsManager>()->ButtonClick = source;
  return e;
}

}  // namespace

void registerAudioTemplates(eng::TemplateRegistry& registry) {
  registry.add("GameMusicManager", buildMusicManager);
  registry.add("SoundsManager", buildSoundsManager);
}

}  // namespace game
