#pragma once
#include <string>

namespace game {

struct LevelSource;

// The level designers' linter: reads and builds one map headless and answers one JSON object,
// {"ok":true,...summary...} or {"ok":false,"error":"..."}. The format is kept stable.
struct MapCheckResult {
  bool ok = false;
  std::string json;
};

MapCheckResult checkMap(const std::string& mapFile, int level);

}  // namespace game
