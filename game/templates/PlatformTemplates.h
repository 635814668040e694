#pragma once
#include <string>

namespace eng {
class TemplateRegistry;
}

namespace game {

// The moving platforms built so far, each a kinematic body tagged "Physics" with the platform art
// of the level's world (castle levels their own). Registered after the level stand-ins, these
// replace them.
void registerPlatformTemplates(eng::TemplateRegistry& registry);

namespace PlatformLooks {
// "platform_w2_long", "platform_castle_short", ...: `size` is "long", "short" or "fall".
std::string spriteFor(int level, const std::string& size);
}  // namespace PlatformLooks

}  // namespace game
