#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/SpriteSource.h"

namespace artc {

// Procedural pictures (backgrounds, panels) described by parameter lines:
//   picture NAME size W H [scale N] [pivot X Y]
//   layer KIND key=value ...
// Every layer is deterministic (seeded), and the landscape layers wrap horizontally so the picture
// tiles seamlessly when laid side by side.
std::vector<SpriteImage> generatePictures(const std::string& text, const std::string& path,
                                          const std::filesystem::path& root);

}  // namespace artc
