#pragma once
#include <string>

#include "engine/platform/ContentRoot.h"

namespace game {

// The level designers' linter: reads and builds one map headless and answers one JSON object,
// {"ok":true,...summary...,"warnings":[...]} or {"ok":false,"error":"..."} (with "warnings" too
// when the map could be read). The format is kept stable.
struct MapCheckResult {
  bool ok = false;
  std::string json;
};

// `atlasDir`: the built sprites whose names the level's entities must find.
MapCheckResult checkMap(const std::string& mapFile, int level,
                        const std::string& atlasDir = eng::ContentRoot::art());

}  // namespace game
