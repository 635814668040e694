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

std::string buildError(const eng::Engine& engine) {
  const eng::Scene* scene = engine.scene();
  if (!scene || scene->name() != game::GameScene::Name) return "";
  return game::MapErrorNotice::errorOf(*scene);
}

}  // namespace MapOption
