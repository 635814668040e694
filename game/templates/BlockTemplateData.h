#pragma once
#include <map>
#include <string>
#include <vector>

namespace game {

// The looks and timings of the blocks, items, trampoline and bubble, from game/templates/blocks.json.
struct BlockTemplateData {
  struct Animation {
    std::vector<std::string> frames;
    float fps = 8;
  };
  struct BonusBlock {
    Animation idle;
    std::string used;
  };
  struct Brick {
    std::vector<std::string> normal, used, pieces;  // one entry per sprite set
  };

  std::map<std::string, BonusBlock> bonusBlocks;  // by slot
  Animation hiddenReveal;
  std::string hiddenUsed;
  std::map<std::string, Brick> bricks;                        // by slot
  std::map<std::string, std::vector<std::string>> crumbling;  // by slot: whole, then the cracks
  float changeFrameDelay = 0.3f;
  std::map<std::string, Animation> items;  // coin, diamond, star, mushroom, flower, baloon
  std::vector<std::string> trampoline;
  float trampolineTime = 0.1f;
  std::string bubble;

  static bool parse(const std::string& text, BlockTemplateData& out, std::string& error);
  static const BlockTemplateData& shipped();
};

}  // namespace game
