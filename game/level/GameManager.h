#pragma once
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/BonusTypes.h"

namespace game {

class PlayerController;
class GameMenusController;
class GameMusicManager;

// The level state hub: the one object through which everything that plays a level meets. It lives
// for the whole run, so it carries values from the menu into a level and from one load of the level
// scene to the next. References to scene objects go empty when their scene is left.
class GameManager {
 public:
  static GameManager& Instance();

  // The four resets of a fresh level start, in this order; nothing else is touched.
  void Reset();

  float mapBoundsMin = 0;
  float mapBoundsMax = 0;
  float bonusMapPosition = 0;
  float mapWidth = 0;
  float cameraWidth = 0;
  eng::Ref<eng::Entity> player;
  eng::Ref<eng::Entity> GameGUICanvas;
  eng::Ref<PlayerController> playerController;
  game::BonusLevelType BonusLevelType = game::BonusLevelType::Underground;
  eng::Vec2 bonusFallPosition;
  eng::Vec2 bonusSpawnPosition;
  eng::Vec2 bonusCloudsSpawn;
  // The builder found a bonus area with a way in and a way out; pipes and balloons lead there only then.
  bool bonusAreaPlayable = false;
  int CurrentLevel = 80;
  eng::Ref<GameMenusController> gameMenusController;
  bool gameStarted = false;
  eng::Ref<eng::Entity> loadingGUIMenu;
  bool canSlideWorlds = true;
  bool firstStart = true;
  eng::Ref<GameMusicManager> MusicManager;
  bool checkpointReached = false;
  eng::Vec2 checkpointPosition;
  float checkpointMaxMapBounds = 0;
  float checkpointMinMapBounds = 0;
  bool checkpointExitedBonus = false;
  bool checkpointIsSwimming = false;
  float checkpointMovementVelocity = 0;
  std::vector<std::string> checkpointBackgroundSprites;  // sprite names
  int scoreCheckpoint = 0;
  std::string audioClipCheckpoint;  // clip name; empty when none
  int maxScore = 0;
  int score = 0;
  int gems = 10;
  int gemloss = 300;
  eng::Vec3 posreplay;
  bool replaybuygem = false;

 private:
  GameManager() = default;
};

}  // namespace game
