/*
 * Turns the text of blocks.json into the looks and timings that the block templates are built
 * from. Reading is strict: a missing key or an empty frame list throws, and parse() turns the
 * exception into an error text. Only the timings are optional and fall back to the defaults in the
 * struct.
 */
#include "game/templates/BlockTemplateData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/templates/TemplateFile.h"

namespace game {

namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

BlockTemplateData::Animation readAnimation(const json& j) {
  BlockTemplateData::Animation a;
  a.frames = j.at("frames").get<Names>();
  a.fps = j.value("fps", a.fps);
  // Builders take frames.front() without a test, so an empty list must be stopped here.
  if (a.frames.empty()) throw std::runtime_error("an animation needs at least one frame");
  if (a.fps <= 0) throw std::runtime_error("fps must be above 0");
  return a;
}

// "block_brick_{set}_{i}" for sprite sets 0 .. count-1, with the used and piece looks.
BlockTemplateData::Brick readBrick(const json& j) {
  BlockTemplateData::Brick b;
  const std::string stem = j.at("stem").get<std::string>();
  const int count = j.at("sets").get<int>();
  if (count < 1) throw std::runtime_error("a brick needs at least one sprite set");
  // With stem "brick" and 2 sets, normal becomes brick_0, brick_1 and used becomes brick_0_used,
  // brick_1_used. The three lists stay parallel: one index means one set.
  for (int i = 0; i < count; ++i) {
    const std::string base = stem + "_" + std::to_string(i);
    b.normal.push_back(base);
    b.used.push_back(base + "_used");
    b.pieces.push_back(base + "_piece");
  }
  return b;
}

void read(const json& j, BlockTemplateData& d) {
  for (auto& [slot, spec] : j.at("bonusBlocks").items())
    d.bonusBlocks[slot] = {readAnimation(spec.at("idle")), spec.at("used").get<std::string>()};
  d.hiddenReveal = readAnimation(j.at("hiddenBlock").at("reveal"));
  d.hiddenUsed = j.at("hiddenBlock").at("used").get<std::string>();
  for (auto& [slot, spec] : j.at("bricks").items()) d.bricks[slot] = readBrick(spec);
  for (auto& [slot, spec] : j.at("crumbling").at("slots").items()) {
    d.crumbling[slot] = spec.get<Names>();
    if (d.crumbling[slot].empty()) throw std::runtime_error("crumbling." + slot + " has no frames");
  }
  d.changeFrameDelay = j.at("crumbling").value("changeFrameDelay", d.changeFrameDelay);
  for (auto& [name, spec] : j.at("items").items()) d.items[name] = readAnimation(spec);
  // The item builders fetch these six by name with at(), so a missing one is reported at load
  // rather than when an item appears.
  for (const char* item : {"coin", "diamond", "star", "mushroom", "flower", "baloon"})
    if (!d.items.count(item)) throw std::runtime_error(std::string("items.") + item + " is missing");
  d.trampoline = j.at("trampoline").at("sprites").get<Names>();
  if (d.trampoline.empty()) throw std::runtime_error("the trampoline needs at least its rest sprite");
  d.trampolineTime = j.at("trampoline").value("time", d.trampolineTime);
  d.bubble = j.at("bubble").get<std::string>();
}

}  // namespace

bool BlockTemplateData::parse(const std::string& text, BlockTemplateData& out, std::string& error) {
  // Filled aside and moved out only on success, so a failed parse leaves `out` untouched.
  BlockTemplateData d;
  try {
    read(json::parse(text), d);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  out = std::move(d);
  return true;
}

const BlockTemplateData& BlockTemplateData::shipped() {
  // Read once, on first use; the reference stays valid for the rest of the run, which suits
  // builders that keep it.
  static const BlockTemplateData data = readTemplateFile<BlockTemplateData>(
      "blocks.json", "block templates", "the block slots keep their stand-ins", BlockTemplateData{});
  return data;
}

}  // namespace game
