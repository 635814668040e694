#pragma once

namespace eng {
class Rigidbody;
}

namespace game {

class GameMusicManager;
class PlayerController;

// The level objects that entities reach through the hub: the music manager, the HUD's score and
// coin gates, the camera's view range and the player. Every call copes with the object being
// absent (bare test scenes, start-up), doing nothing or answering empty.
class LevelLinks {
 public:
  static GameMusicManager* music();
  // Through the HUD's UpdateScoreText / UpdateCoinsText (not reset).
  static void addScore(int points);
  static void addCoins(int coins);
  // The horizontal distance between x and the camera's centre is at most 0.55 view widths. The
  // width is the hub's cameraWidth, or the camera's own while the hub has none; with no camera at
  // all everything counts as in view.
  static bool inView(float x);
  static PlayerController* player();
  static eng::Rigidbody* playerBody();
  static bool playerDead();
  // The player's power level; 1 (small) without a player.
  static int playerLifes();
};

}  // namespace game
