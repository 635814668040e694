#include "game/entities/bosses/EnemyBossBase.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipTable.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameMenusController.h"

namespace game {

void EnemyBossBase::readFields(EnemyKindFields& f) {
  f.read("dieAnimationSpeed", dieAnimationSpeed);
  f.read("showFinishSceneWithDelay", showFinishSceneWithDelay);
  f.read("isFinalBoss", isFinalBoss);
  f.read("scale", scale);
  if (!(scale > 0))
    throw std::runtime_error(f.where() + ": field \"behaviours.EnemyBossBase.scale\" must be above 0");
}

void EnemyBossBase::buildParts(eng::Scene& /*scene*/) {
  entity().setLocalScale({scale, scale, 1});
  auto* own = entity().addComponent<eng::MusicSource>();
  own->setLoop(false);
  own->setClip(Clip("EnemyBossBase.audioSource", "bossRoarClip"));
}

eng::AudioClip EnemyBossBase::Clip(const std::string& slot, const std::string& fallback) {
  eng::AudioDevice& device = eng::AudioDevice::instance();
  return device.loadClip(eng::ClipTable::load(device.clipFolder() + "/clips.txt").clipFor(slot, fallback));
}

void EnemyBossBase::Awake() {
  baseScript = entity().getComponent<EnemyControllerBase>();
  audioSource = entity().getComponent<eng::MusicSource>();
  render_ = entity().getComponent<eng::SpriteRenderer>();
  if (baseScript) lastLifes_ = baseScript->lifes;
}

void EnemyBossBase::Update() {
  if (eng::Time::timeScale() == 0 || !baseScript) return;
  if (!started && baseScript->lifes <= 0) defeat();
  // A boss in view from the first frame starts walking under the "Get Ready" overlay, whose end
  // starts the timer and the place music: its fight begins once the level has begun.
  if (baseScript->started && !TimerStop && GameManager::Instance().gameStarted) fightStart();
  watchForHits();
}

void EnemyBossBase::defeat() {
  if (audioSource) audioSource->stop();
  started = true;
  baseScript->animationSpeed = dieAnimationSpeed;
  if (GameMusicManager* m = GameManager::Instance().MusicManager.get()) {
    m->MuteMusic(true);
    m->PlayLevelClearSound();
  }
  // The fight is won: whatever is left in the level must not undo it before the result comes.
  if (PlayerController* p = GameManager::Instance().playerController.get()) p->WinLevel();
  invoke(&EnemyBossBase::BossKilled, showFinishSceneWithDelay);
}

void EnemyBossBase::fightStart() {
  if (audioSource) audioSource->play();
  TimerStop = true;
  if (PlayerController* p = GameManager::Instance().playerController.get()) p->StopTimer();
  if (GameMusicManager* m = GameManager::Instance().MusicManager.get()) m->PlayBossMusic();
}

void EnemyBossBase::BossKilled() { showLevelClear(); }

int EnemyBossBase::NextWorldFirstLevel(int level) { return level + 20 - (level - 1) % 20; }

void EnemyBossBase::showLevelClear() {
  if (levelClearShowed) return;
  GameManager& g = GameManager::Instance();
  GameMenusController* menus = g.gameMenusController.get();
  PlayerController* player = g.playerController.get();
  if (isFinalBoss) {
    eng::logLine("Final boss killed");
    if (menus) menus->HideMainGUI();
    if (player) player->LevelFinished(true);
  } else {
    // Levels below 1 never come from a map; they would make a key of no level at all.
    if (g.CurrentLevel >= 1)
      eng::SettingsStore::instance().setInt(
          StaticStrings::PrefsUnlockedLevels + std::to_string(NextWorldFirstLevel(g.CurrentLevel)), 1);
    if (menus) menus->HideMainGUI();
    if (player) player->LevelFinished(false);
    eng::logLine("Boss killed, show game finish");
  }
  levelClearShowed = true;
}

// --- The hurt flash ------------------------------------------------------------------------------

void EnemyBossBase::watchForHits() {
  const int lifes = baseScript->lifes;
  if (lifes < lastLifes_ && lifes > 0) {
    tint(kHurtGreenBlue);
    cancelInvoke(&EnemyBossBase::EndHurtFlash);
    invoke(&EnemyBossBase::EndHurtFlash, kHurtSeconds);
  } else if (lifes <= 0 && lastLifes_ > 0) {
    EndHurtFlash();  // the death frames carry their own flash
  }
  lastLifes_ = lifes;
}

void EnemyBossBase::EndHurtFlash() { tint(1); }

// Red stays full, green and blue drop; the alpha is the blink's.
void EnemyBossBase::tint(float greenBlue) {
  if (!render_) return;
  eng::Color c = render_->color();
  c.g = c.b = greenBlue;
  c.r = 1;
  render_->setColor(c);
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyBossBase)
