/*
 * Answers three questions about a map: whether its file opens, which level its name stands for,
 * and why the running level scene could not build it.
 */
#include "MapOption.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/scenes/GameScene.h"
#include "game/ui/MapErrorNotice.h"

namespace MapOption {

bool readable(const std::string& path, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  const std::string head = "cannot read the map " + path + ": ";
  if (!std::filesystem::exists(status)) {
    error = head + "no such file";
    return false;
  }
  // Checked before opening, since on Linux a stream can open a folder without an error.
  if (std::filesystem::is_directory(status)) {
    error = head + "it is a folder, not a map file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = head + std::strerror(errno);
    return false;
  }
  return true;
}

std::optional<int> levelOfFileName(const std::string& path) {
  const std::filesystem::path p(path);
  if (p.extension() != ".tmx") return std::nullopt;
  const std::string stem = p.stem().string();
  const std::string prefix = "level";
  // One to four characters may follow the prefix, so n stays within 9999 and cannot overflow.
  // "level12" goes from 1 to 1 * 10 + 2 = 12; "level007" gives 7, and "level0" gives nothing.
  if (stem.size() <= prefix.size() || stem.size() > prefix.size() + 4 || stem.rfind(prefix, 0) != 0)
    return std::nullopt;
  int n = 0;
  for (size_t i = prefix.size(); i < stem.size(); ++i) {
    if (stem[i] < '0' || stem[i] > '9') return std::nullopt;
    n = n * 10 + (stem[i] - '0');
  }
  if (n < 1) return std::nullopt;
  return n;
}

std::string buildError(const eng::Engine& engine) {
  const eng::Scene* scene = engine.scene();
  if (!scene || scene->name() != game::GameScene::Name) return "";
  return game::MapErrorNotice::errorOf(*scene);
}

}  // namespace MapOption
