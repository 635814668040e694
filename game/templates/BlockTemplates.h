#pragma once

namespace eng {
class TemplateRegistry;
}

namespace game {

struct BlockTemplateData;

// Ground boxes and obstacle markers, bonus and hidden blocks, their items, bricks and their pieces,
// crumbling blocks, the trampoline and the swim bubble. A block's position is the centre of its
// cell; its solid part is tagged "Physics" (the player stands on it), its visible part carries the
// "BlockTrigger" sensor that bumps whatever stands on it, and a sensor under it meets the head.
void registerBlockTemplates(eng::TemplateRegistry& registry, const BlockTemplateData& data);

}  // namespace game
