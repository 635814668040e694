#pragma once
#include <cstdint>
#include <string>

#include "app/bot/BotTypes.h"

class App;

namespace bot {

// The game as the bot plays it: one App running the level headless, its keys pressed through the
// same input seam as a script's, its state read back after every command.
class BotGame {
 public:
  BotGame(App& app, int level);

  // What the search plans by, read from the level as it was built.
  struct Facts {
    bool started = false;  // the level's start overlay is over and the player can move
    bool hasGoal = false;  // a goal flag; without one the level ends with its boss
    float goalX = 0;
    float goalY = 0;
    float startX = 0;
    float startY = 0;
    float mapWidth = 0;
    // The bonus area, when the level has one: where it begins, its way out, where that leads back.
    bool hasBonusArea = false;
    float bonusAreaX = 0;
    float bonusExitX = 0;
    float bonusReturnX = 0;
    bool hasBoss = false;
  };
  Facts facts() const;

  // Plays one command from where the game stands and describes the result.
  void play(const Command& command, const uint8_t* path, Outcome& out);
  // The state as it is now.
  void describe(Outcome& out) const;

 private:
  App& app_;
  int level_;
  uint8_t held_ = 0;  // keys down in the input now
  uint8_t want_ = 0;  // keys the current frame should hold
  long finishFrame_ = -1;
  mutable bool bossLevel_ = false;  // the level ends when its bosses are beaten (set by facts())

  void applyKeys();
  bool resultShows() const;
  uint64_t sceneHash(float px) const;
  void readBosses(Outcome& out) const;
  bool bossBeaten() const;
};

}  // namespace bot
