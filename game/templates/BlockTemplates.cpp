/*
 * Builds the entities of the blocks, their items, the trampoline and the bubble, and registers a
 * builder for each under its template name. A block is a root with its behaviour and separate
 * children for the picture, the solid cell and the triggers, so each part can move or be switched
 * off alone. Trigger children get a pointer back to the root, and the root gets pointers to the
 * children it works with. Blocks refer to items and pieces by template name, so the names set here
 * and those registered at the end must agree. Cells are one unit wide and centred on the root,
 * from -0.5 to 0.5.
 */
#include "game/templates/BlockTemplates.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/Baloon_Bonus_Block.h"
#include "game/entities/BlockNearDetector.h"
#include "game/entities/Block_Bonus.h"
#include "game/entities/Block_Bonus_Hidden.h"
#include "game/entities/BonusBlockHiddenTrigger.h"
#include "game/entities/BonusBlockTrigger.h"
#include "game/entities/Coin_Bonus_Block.h"
#include "game/entities/DestroyBlock.h"
#include "game/entities/DestroyBlockTile.h"
#include "game/entities/DestroyBlockTrigger.h"
#include "game/entities/Diamond_Bonus_Block.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/Flower_Bonus_Block.h"
#include "game/entities/MushroomBonus.h"
#include "game/entities/Mushroom_Trigger.h"
#include "game/entities/PhysicsColliderObject.h"
#include "game/entities/Stand_Destroy_Block.h"
#include "game/entities/Stand_Destroy_Block_Top.h"
#include "game/entities/SwimBubble.h"
#include "game/entities/Trampoline.h"
#include "game/entities/enemies/EnemyObstacle.h"
#include "game/level/SortingOrders.h"
#include "game/templates/BlockTemplateData.h"
#include "game/templates/EntityTemplates.h"

namespace game {

namespace {

namespace names = EntityTemplateNames;
using Data = BlockTemplateData;
using eng::Vec2;

// Returns the collider so that a caller can set more on it, as makeRunner does with the friction.
eng::BoxCollider* box(eng::Entity& e, Vec2 size, Vec2 offset, bool trigger) {
  auto* b = e.addComponent<eng::BoxCollider>();
  b->setSize(size);
  b->setOffset(offset);
  b->setTrigger(trigger);
  return b;
}

eng::Entity* child(eng::Scene& s, eng::Entity& parent, const char* name, const char* tag = "") {
  eng::Entity* e = s.createEntity(name, &parent);
  e->tag = tag;
  return e;
}

eng::SpriteRenderer* sprite(eng::Entity& e, const std::string& name, int order) {
  auto* sr = e.addComponent<eng::SpriteRenderer>();
  sr->sortingOrder = order;
  // An empty name leaves the renderer without a sprite; bricks and their pieces start that way.
  if (!name.empty()) sr->setSprite(name);
  return sr;
}

void animate(eng::Entity& e, const Data::Animation& a, int order, bool loop = true) {
  // Needs at least one frame, which the parser ensures. The first frame is set at once, and a
  // single-frame look gets no animator at all.
  sprite(e, a.frames.front(), order);
  if (a.frames.size() < 2) return;
  auto* anim = e.addComponent<eng::SpriteAnimator>();
  anim->addClip("idle", a.frames, a.fps, loop);
  anim->play("idle");
}

// These are template names, not entities. Each must match a name that registerItems registers, or
// the block would ask for an item nobody builds.
void setItems(BonusItems& items) {
  items.coin = names::CoinItem;
  items.diamond = names::DiamondItem;
  items.star = names::StarItem;
  items.mushroom = names::MushroomItem;
  items.flower = names::FlowerItem;
  items.baloon = names::BaloonItem;
}

// The solid cell the player stands on and bumps from below.
void solidCell(eng::Scene& s, eng::Entity& root) {
  // The collider sits on a child of its own, not on the picture, so the cell stays in place when a
  // bump lifts the visible part.
  box(*child(s, root, "Solid", "Physics"), {1, 1}, {0, 0}, false);
}

// Inside the top of the visible part, clear of anything resting on the block until the bump lifts it.
void bumpSensor(eng::Entity& visible) { box(visible, {0.9f, 0.2f}, {0, 0.35f}, true); }

// --- Ground ------------------------------------------------------------------------

eng::Entity* makeMarker(eng::Scene& s) {
  eng::Entity* e = s.createEntity("enemyObstacle");
  e->tag = EnemyObstacle::kTag;
  box(*e, {1, 1}, {0, 0}, true);
  e->addComponent<EnemyObstacle>();
  return e;
}

eng::Entity* makeGround(eng::Scene& s) {
  eng::Entity* e = s.createEntity("physics");
  e->tag = "Physics";
  box(*e, {1, 1}, {0, 0}, false);
  auto* pco = e->addComponent<PhysicsColliderObject>();
  // Both markers start at the ground's own position and are handed to PhysicsColliderObject below.
  // The result may be null, so it is tested before it is named.
  eng::Entity* left = s.instantiate("enemyObstaclePrefab", e->position(), e);
  eng::Entity* right = s.instantiate("enemyObstaclePrefab", e->position(), e);
  if (left) left->name = "leftEnemyObstacle";
  if (right) right->name = "rightEnemyObstacle";
  pco->leftEnemyObstacle = left;
  pco->rightEnemyObstacle = right;
  return e;
}

// --- Bonus blocks ----------------------------------------------------------------------

eng::Entity* makeBonusBlock(eng::Scene& s, const std::string& slot, const Data::BonusBlock& d) {
  eng::Entity* root = s.createEntity(slot);
  eng::Entity* visible = child(s, *root, "Block", "BlockTrigger");
  animate(*visible, d.idle, SortingOrders::Blocks);
  // The sensor spans 0.25 to 0.45 in height, 0.05 under the cell's top at 0.5. Something resting
  // on the block is touched only once the picture has risen by more than that.
  bumpSensor(*visible);
  solidCell(s, *root);
  eng::Entity* head = child(s, *root, "Trigger");
  // Spans -0.6 to -0.4, so it sticks out 0.1 below the solid cell: a head stopped at -0.5 is
  // already inside it. The width of 0.8 leaves 0.1 free on each side, which keeps it off the
  // neighbouring cells.
  box(*head, {0.8f, 0.2f}, {0, -0.5f}, true);
  head->addComponent<BonusBlockTrigger>()->parent = root;
  auto* block = root->addComponent<Block_Bonus>();
  block->child = visible;
  block->emptySprite = d.used;
  setItems(*block);
  return root;
}

eng::Entity* nearDetector(eng::Scene& s, eng::Entity& parent, const char* name, float side) {
  eng::Entity* e = child(s, parent, name);
  e->layer = EntityLayers::Detector;
  e->setLocalPosition({side, 0, 0});
  // With side 1 the box covers 0.6 to 1.4 across: it lies within the neighbouring cell and stays
  // clear of the block's own, which ends at 0.5.
  box(*e, {0.8f, 0.8f}, {0, 0}, true);
  auto* detector = e->addComponent<BlockNearDetector>();
  // The marker stands where a marker of a piece of ground would: half a unit out, half a unit up.
  eng::Entity* marker = s.instantiate("enemyObstaclePrefab", {0, 0, 0}, e);
  if (marker) {
    // The detector is one unit to the side, so the marker ends up at (1, 1) from the block's
    // centre on the right. The block's corner is at (0.5, 0.5), which gives the half unit each
    // way.
    marker->setLocalPosition({0, 1, 0});
    marker->setActive(false);
  }
  detector->enemyObstacle = marker;
  return e;
}

eng::Entity* makeHiddenBlock(eng::Scene& s, const Data& d) {
  eng::Entity* root = s.createEntity("hiddenBlockPrefab");
  root->tag = Block_Bonus_Hidden::kTag;
  eng::Entity* visible = child(s, *root, "Bonus_Block_Object", "BlockTrigger");
  // The reveal plays through once instead of looping.
  animate(*visible, d.hiddenReveal, SortingOrders::Blocks, false);
  // Must follow animate(), which adds the renderer. Only the drawing is switched off; the entity
  // and its sensor stay active.
  visible->getComponent<eng::SpriteRenderer>()->setEnabled(false);
  bumpSensor(*visible);
  eng::Entity* edges = child(s, *root, "Edges", "Physics");
  box(*edges, {1, 1}, {0, 0}, false);
  // With the solid edges inactive, the player can enter the cell from any side. The block
  // behaviour receives them below, along with the detectors.
  edges->setActive(false);
  eng::Entity* detectors = child(s, *root, "NearDetectors");
  eng::Entity* left = nearDetector(s, *detectors, "Left", -1);
  eng::Entity* right = nearDetector(s, *detectors, "Right", 1);
  // Each detector needs the other, so both are built before either is linked.
  left->getComponent<BlockNearDetector>()->otherTrigger = right->getComponent<BlockNearDetector>();
  right->getComponent<BlockNearDetector>()->otherTrigger = left->getComponent<BlockNearDetector>();
  detectors->setActive(false);
  // Passable while hidden: the head gets into the lowest part of the cell before the block shows.
  eng::Entity* head = child(s, *root, "Trigger");
  // Spans -0.5 to -0.2, inside the cell, where an ordinary block's trigger straddles the lower
  // edge. Nothing solid stops the head here, so it can reach that far.
  box(*head, {0.8f, 0.3f}, {0, -0.35f}, true);
  head->addComponent<BonusBlockHiddenTrigger>()->parent = root;
  auto* block = root->addComponent<Block_Bonus_Hidden>();
  block->child = visible;
  block->edges = edges;
  block->nearDetectors = detectors;
  block->emptySprite = d.hiddenUsed;
  setItems(*block);
  return root;
}

// --- Items -------------------------------------------------------------------------------

eng::Entity* makeCoinItem(eng::Scene& s, const Data& d) {
  eng::Entity* e = s.createEntity(names::CoinItem);
  // at() finds its entry because the parser insists on all six item names; the same holds for the
  // other items.
  animate(*e, d.items.at("coin"), SortingOrders::Items);
  e->addComponent<Coin_Bonus_Block>();
  return e;
}

// Items that rise out of a block start behind it.
constexpr int kBehindBlock = SortingOrders::Blocks - 1;

eng::Entity* makeDiamondItem(eng::Scene& s, const Data& d) {
  eng::Entity* e = s.createEntity(names::DiamondItem);
  e->tag = "Diamond";
  animate(*e, d.items.at("diamond"), kBehindBlock);
  box(*e, {0.8f, 0.6f}, {0, 0}, true);
  e->addComponent<Diamond_Bonus_Block>();
  return e;
}

eng::Entity* makeFlowerItem(eng::Scene& s, const Data& d) {
  eng::Entity* e = s.createEntity(names::FlowerItem);
  // The flower carries the same tag as the mushroom, so code that looks at the tag alone cannot
  // tell them apart.
  e->tag = "Mushroom";
  animate(*e, d.items.at("flower"), kBehindBlock);
  // The box runs from 0 to 0.9 in height, so the flower's origin is at its foot, not its centre.
  box(*e, {0.8f, 0.9f}, {0, 0.45f}, true);
  e->addComponent<Flower_Bonus_Block>();
  return e;
}

// The mushroom and the star: rise, then run along the ground on a frictionless body.
eng::Entity* makeRunner(eng::Scene& s, const char* name, const char* tag, const Data::Animation& look,
                        Vec2 offset) {
  eng::Entity* e = s.createEntity(name);
  e->tag = tag;
  e->layer = EntityLayers::Item;
  auto* rb = e->addComponent<eng::Rigidbody>();
  // Keeps the runner upright when it hits steps and edges.
  rb->setFixedRotation(true);
  box(*e, {0.85f, 0.85f}, offset, false)->setFriction(0);
  animate(*e, look, kBehindBlock);
  eng::Entity* sensor = child(s, *e, "Sensor");
  sensor->layer = EntityLayers::Item;
  // As wide as the body but lower: 0.34 each way from the centre against 0.425. The 0.085 left at
  // top and bottom keeps the ground under the body out of the sensor, while contact at the sides
  // still reaches it.
  box(*sensor, {0.85f, 0.68f}, offset, true);
  sensor->addComponent<Mushroom_Trigger>()->parent = e;
  e->addComponent<MushroomBonus>()->child = sensor;
  return e;
}

eng::Entity* makeBaloonItem(eng::Scene& s, const Data& d) {
  eng::Entity* e = s.createEntity(names::BaloonItem);
  e->tag = "BonusBaloon";
  animate(*e, d.items.at("baloon"), SortingOrders::Items);
  // Spans 0.05 to 1.25 in height, above an origin at the foot.
  box(*e, {0.9f, 1.2f}, {0, 0.65f}, true);
  e->addComponent<Baloon_Bonus_Block>();
  return e;
}

// --- Bricks and crumbling blocks --------------------------------------------------------

eng::Entity* makeBrick(eng::Scene& s, const std::string& slot, const Data::Brick& d) {
  eng::Entity* root = s.createEntity(slot);
  eng::Entity* visible = child(s, *root, "Block", "BlockTrigger");
  sprite(*visible, "", SortingOrders::Blocks);
  bumpSensor(*visible);
  solidCell(s, *root);
  eng::Entity* head = child(s, *root, "Trigger");
  box(*head, {0.8f, 0.2f}, {0, -0.5f}, true);
  head->addComponent<DestroyBlockTrigger>()->parent = root;
  auto* brick = root->addComponent<DestroyBlock>();
  // The three lists run in parallel, so one index picks the whole, used and broken look of the
  // same sprite set.
  brick->normalSprites = d.normal;
  brick->bonusSprites = d.used;
  brick->destroyedSprites = d.pieces;
  // A template name again: the pieces are built from the template that registerBlocks adds under
  // it.
  brick->destroyTile = names::BrickPiece;
  brick->child = visible;
  setItems(*brick);
  return root;
}

eng::Entity* makeBrickPiece(eng::Scene& s) {
  eng::Entity* e = s.createEntity(names::BrickPiece);
  auto* rb = e->addComponent<eng::Rigidbody>();
  // Pieces may spin as they fly, unlike the running items.
  rb->setFixedRotation(false);
  // No collider: the pieces fly through everything and out of the level.
  sprite(*e, "", SortingOrders::Effects);
  e->addComponent<DestroyBlockTile>();
  return e;
}

eng::Entity* makeCrumbling(eng::Scene& s, const std::string& slot, const std::vector<std::string>& frames,
                           float delay) {
  eng::Entity* root = s.createEntity(slot);
  eng::Entity* look = child(s, *root, "Sprite");
  sprite(*look, frames.front(), SortingOrders::Blocks);
  solidCell(s, *root);
  eng::Entity* top = child(s, *root, "Top");
  // Spans 0.45 to 0.65 and so straddles the cell's top at 0.5: feet standing on the block are
  // inside, while a body beside or below it touches almost nothing of it.
  box(*top, {0.9f, 0.2f}, {0, 0.55f}, true);
  top->addComponent<Stand_Destroy_Block_Top>()->parent = root;
  auto* block = root->addComponent<Stand_Destroy_Block>();
  block->spriteObject = look;
  // The whole list is passed on, including the first frame already shown, so index 0 is the
  // undamaged look.
  block->sprites = frames;
  block->changeFrameDelay = delay;
  return root;
}

// --- Trampoline and bubble ----------------------------------------------------------------

// The surface rests 1.5 above the trampoline's foot and sinks 0.3 a frame; the trigger holds the
// feet from just above the surface at rest down to below its lowest point.
eng::Entity* makeTrampoline(eng::Scene& s, const Data& d) {
  eng::Entity* root = s.createEntity("trampolinePrefab");
  sprite(*root, d.trampoline.front(), SortingOrders::Blocks);
  // Spans 0.4 to 1.75 in height. The surface below is centred at 1.3 and 0.4 thick, so its top is
  // at 1.5, and the trigger begins 0.25 above that.
  box(*root, {1.1f, 1.35f}, {0, 1.075f}, true);
  box(*child(s, *root, "Surface", "Physics"), {1.3f, 0.4f}, {0, 1.3f}, false);
  auto* t = root->addComponent<Trampoline>();
  t->sprites = d.trampoline;
  t->time = d.trampolineTime;
  return root;
}

eng::Entity* makeBubble(eng::Scene& s, const Data& d) {
  eng::Entity* e = s.createEntity(names::SwimBubble);
  sprite(*e, d.bubble, SortingOrders::Effects);
  e->addComponent<SwimBubble>();
  return e;
}

void registerBlocks(eng::TemplateRegistry& reg, const Data& d) {
  for (const auto& [slot, spec] : d.bonusBlocks) {
    // A lambda cannot capture a structured binding before C++20, hence the named copies. They also
    // give each builder its own data, independent of the map.
    const std::string name = slot;
    const Data::BonusBlock block = spec;
    reg.add(name, [name, block](eng::Scene& s) { return makeBonusBlock(s, name, block); });
  }
  // This builder keeps a reference to the data, not a copy, so `d` must outlive the registry's use
  // of it.
  reg.add("hiddenBlockPrefab", [&d](eng::Scene& s) { return makeHiddenBlock(s, d); });
  for (const auto& [slot, spec] : d.bricks) {
    const std::string name = slot;
    const Data::Brick brick = spec;
    reg.add(name, [name, brick](eng::Scene& s) { return makeBrick(s, name, brick); });
  }
  reg.add(names::BrickPiece, [](eng::Scene& s) { return makeBrickPiece(s); });
  for (const auto& [slot, frames] : d.crumbling) {
    const std::string name = slot;
    const std::vector<std::string> f = frames;
    // One delay serves every crumbling slot; only the frames differ.
    const float delay = d.changeFrameDelay;
    reg.add(name, [name, f, delay](eng::Scene& s) { return makeCrumbling(s, name, f, delay); });
  }
}

void registerItems(eng::TemplateRegistry& reg, const Data& d) {
  reg.add(names::CoinItem, [&d](eng::Scene& s) { return makeCoinItem(s, d); });
  reg.add(names::DiamondItem, [&d](eng::Scene& s) { return makeDiamondItem(s, d); });
  reg.add(names::FlowerItem, [&d](eng::Scene& s) { return makeFlowerItem(s, d); });
  reg.add(names::MushroomItem, [&d](eng::Scene& s) {
    // The offset of 0.43 puts the body box at 0.005 to 0.855, so the mushroom's origin is at its
    // foot. The star below uses no offset and is centred on its origin.
    return makeRunner(s, names::MushroomItem, "Mushroom", d.items.at("mushroom"), {0, 0.43f});
  });
  reg.add(names::StarItem, [&d](eng::Scene& s) {
    return makeRunner(s, names::StarItem, "Shield", d.items.at("star"), {0, 0});
  });
  reg.add(names::BaloonItem, [&d](eng::Scene& s) { return makeBaloonItem(s, d); });
}

}  // namespace

void registerBlockTemplates(eng::TemplateRegistry& reg, const BlockTemplateData& d) {
  // The marker and the ground need no data, so they are registered before the test that may end
  // the function. Ground and hidden blocks both instantiate the marker by this name.
  reg.add("enemyObstaclePrefab", [](eng::Scene& s) { return makeMarker(s); });
  reg.add("physicsPrefab", [](eng::Scene& s) { return makeGround(s); });
  // Without its data (unreadable blocks.json) the stand-ins stay; the log says why.
  if (d.items.empty()) return;
  registerBlocks(reg, d);
  registerItems(reg, d);
  // Like the item builders, these two hold `d` by reference: pass data that lives as long as the
  // registry, as BlockTemplateData::shipped() does, and never a temporary.
  reg.add("trampolinePrefab", [&d](eng::Scene& s) { return makeTrampoline(s, d); });
  reg.add(names::SwimBubble, [&d](eng::Scene& s) { return makeBubble(s, d); });
}

}  // namespace game
