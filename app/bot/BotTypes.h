#pragma once
#include <cstdint>

// What the autoplay bot's searching process and its game copies tell each other: plain data that
// lives in shared memory.
namespace bot {

// The keys a player has, one bit each, in the order the bot presses and releases them.
enum KeyBit : uint8_t { kLeft = 1, kRight = 2, kDown = 4, kSpace = 8, kZ = 16 };
constexpr int kKeyCount = 5;

// The longest input macro, in frames.
constexpr int kMacroFrames = 16;
// The longest run a copy can be made to replay from the start, in frames (18 minutes).
constexpr int kPathFrames = 1 << 16;

struct Command {
  enum class Kind : uint8_t {
    Play,      // hold keys[i] during frame i, for `frames` frames (fewer if the player dies)
    ToResult,  // let go of every key and play on until the level's result shows (or `frames` * 100)
    Replay,    // play `pathFrames` frames of keys from the shared path (see NodePool::path)
  };
  Kind kind = Kind::Play;
  uint8_t frames = 0;
  uint32_t pathFrames = 0;
  uint8_t keys[kMacroFrames] = {};
};

// The game as a child left it after its command.
struct Outcome {
  bool failed = false;    // the fork was refused: nothing was played
  bool dead = false;      // the player died (or the level is gone)
  bool finished = false;  // the goal flag was touched, or the level result shows (a beaten boss)
  bool result = false;    // the level-finish panel shows
  bool grounded = false;
  bool swimming = false;
  bool entering = false;  // a scripted move (pipe, slide) has the player
  bool canShot = false;
  int framesPlayed = 0;
  long levelFrame = -1;   // the level frame that ran last
  long finishFrame = -1;  // the level frame on which the goal was reached
  float x = 0, y = 0, vx = 0, vy = 0;
  int lifes = 0;
  int score = 0;
  int stars = 0;
  int deaths = 0;
  int enemies = 0;     // enemies still in the level
  int bossLives = 0;   // lives left to all bosses together
  float bossX = 0;     // where the nearest boss with lives left stands
  uint64_t scene = 0;  // the moving things near the player, coarsely
};

}  // namespace bot
