#include "game/ui/AnimateStartGame.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/UiText.h"
#include "game/audio/GameMusicManager.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameMenusController.h"

namespace game {

void AnimateStartGame::Awake() {
  GameManager& g = GameManager::Instance();
  // The player's set-up consumes the checkpoint flag at the start of the scene; remember it here so
  // that play resumes with the checkpoint's track.
  fromCheckpoint_ = g.checkpointReached;
  if (auto* label = text ? text->getComponent<eng::UiText>() : nullptr)
    label->text = StaticStrings::getReadyText + " " + std::to_string(g.CurrentLevel);
  invoke(&AnimateStartGame::Begin, 0.4);
}

void AnimateStartGame::Begin() {
  eng::Time::setTimeScale(0);
  if (loadingCanvas) loadingCanvas->setActive(false);
  // The animation runs on real time: the game is paused meanwhile.
  eng::Entity* label = text.get();
  tweens()
      .value(&entity(), 0, 1, kAnimationSeconds)
      .unscaled()
      .onUpdate([label](float t) {
        if (!label) return;
        // In with a small pop, hold, then fade away over the last fifth.
        const float grow = t < 0.15f ? 1.3f - 2.0f * t : 1.0f;
        label->setLocalScale({grow, grow, 1});
        if (auto* l = label->getComponent<eng::UiText>()) {
          eng::Color c = l->color();
          c.a = t < 0.8f ? 1.0f : (1.0f - t) / 0.2f;
          l->setColor(c);
        }
      })
      .onComplete([this] { hide(); });
}

void AnimateStartGame::hide() {
  GameManager& g = GameManager::Instance();
  entity().setActive(false);
  eng::Time::setTimeScale(1);
  if (GameMenusController* menus = g.gameMenusController.get()) menus->ShowControlsGUI();
  g.gameStarted = true;
  if (PlayerController* player = g.playerController.get()) player->startTimer();
  startMusic();
}

void AnimateStartGame::startMusic() {
  GameManager& g = GameManager::Instance();
  GameMusicManager* music = g.MusicManager.get();
  if (!music) return;
  if (fromCheckpoint_ || g.checkpointReached)
    music->PlayAudioClip(g.audioClipCheckpoint);
  else if (g.CurrentLevel % 10 == 0)
    music->PlayCastleMusic();
  else
    music->PlayMainMusic();
}

}  // namespace game
