#include "game/templates/LevelTemplates.h"

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/entities/Block_Bonus.h"
#include "game/entities/Block_Bonus_Hidden.h"
#include "game/entities/DestroyBlock.h"
#include "game/entities/MovingPlatformHorizontal.h"
#include "game/entities/PhysicsColliderObject.h"
#include "game/level/GoalMeasures.h"
#include "game/level/LevelSlots.h"
#include "game/level/SortingOrders.h"

namespace game {
namespace {

using BodyType = eng::Rigidbody::BodyType;
using eng::Vec2;

// The goal's measures, in world units: the trigger's top, the pole's length, and the courtyard
// floor from left of the pole (where the sliding player stands) to past the castle.
constexpr float kGoalTop = 12;
constexpr int kPolePieces = 11;
constexpr float kFloorFrom = -1.5f;
constexpr float kFloorPastDoor = 3;

struct Shape {
  const char* tag;
  BodyType body;
  bool trigger;
  Vec2 size;
  Vec2 offset;
  std::vector<std::string> sprites;  // the first one the atlas has is shown
  int sortingOrder;                  // within the default sorting layer
};

eng::Entity* makeEntity(eng::Scene& s, const std::string& slot, const Shape& shape) {
  eng::Entity* e = s.createEntity(slot);
  e->tag = shape.tag;
  if (shape.body != BodyType::Static) e->addComponent<eng::Rigidbody>()->setBodyType(shape.body);
  auto* box = e->addComponent<eng::BoxCollider>();
  box->setSize(shape.size);
  box->setOffset(shape.offset);
  box->setTrigger(shape.trigger);
  for (const std::string& name : shape.sprites) {
    if (!eng::SpriteAtlas::instance().has(name)) continue;
    auto* r = e->addComponent<eng::SpriteRenderer>();
    r->setSprite(name);
    r->sortingOrder = shape.sortingOrder;
    break;
  }
  return e;
}

void add(eng::TemplateRegistry& reg, const std::string& slot, Shape shape,
         void (*extra)(eng::Scene&, eng::Entity&) = nullptr) {
  reg.add(slot, [slot, shape, extra](eng::Scene& s) {
    eng::Entity* e = makeEntity(s, slot, shape);
    if (extra) extra(s, *e);
    return e;
  });
}

void registerBlocks(eng::TemplateRegistry& reg) {
  const Shape solid{"Untagged", BodyType::Static, false, {1, 1}, {0, 0}, {}, SortingOrders::Blocks};
  Shape bonus = solid;
  bonus.sprites = {"block_bonus_0", "block_bonus"};
  add(reg, "bonusBlockPrefab", bonus, [](eng::Scene&, eng::Entity& e) { e.addComponent<Block_Bonus>(); });
  bonus.sprites = {"block_bonus_ice_0", "block_bonus_ice"};
  add(reg, "bonusBlockPrefabIce", bonus, [](eng::Scene&, eng::Entity& e) { e.addComponent<Block_Bonus>(); });
  Shape hidden = solid;
  hidden.tag = "Bonus_Block_Hidden";
  hidden.trigger = true;  // invisible and passable until bumped from below
  add(reg, "hiddenBlockPrefab", hidden,
      [](eng::Scene&, eng::Entity& e) { e.addComponent<Block_Bonus_Hidden>(); });
  const char* bricks[][2] = {{"destroyBlockPrefab", "castle"},
                             {"destroyBlockPrefab_Map1", "map1"},
                             {"destroyBlockPrefab_Map2", "map2"},
                             {"destroyBlockPrefab_Map3", "map3"}};
  for (auto& b : bricks) {
    Shape brick = solid;
    brick.sprites = {std::string("block_brick_") + b[1] + "_0"};
    add(reg, b[0], brick, [](eng::Scene&, eng::Entity& e) { e.addComponent<DestroyBlock>(); });
  }
  for (int w = 1; w <= 4; ++w) {
    Shape stand = solid;
    stand.sprites = {"block_crumble_w" + std::to_string(w) + "_0", "block_crumble_w" + std::to_string(w)};
    add(reg, "standBlockPrefab_Map" + std::to_string(w), stand);
  }
}

void registerGround(eng::TemplateRegistry& reg) {
  add(reg, "physicsPrefab", {"Physics", BodyType::Static, false, {1, 1}, {0, 0}, {}, 0},
      [](eng::Scene& s, eng::Entity& e) {
        auto* pco = e.addComponent<PhysicsColliderObject>();
        for (const char* side : {"leftEnemyObstacle", "rightEnemyObstacle"}) {
          eng::Entity* marker = s.instantiate("enemyObstaclePrefab", e.position(), &e);
          if (!marker) continue;
          marker->name = side;
          (std::string(side) == "leftEnemyObstacle" ? pco->leftEnemyObstacle : pco->rightEnemyObstacle) =
              marker;
        }
      });
  add(reg, "enemyObstaclePrefab", {"EnemyObstacle", BodyType::Static, true, {1, 1}, {0, 0}, {}, 0});
  add(reg, "trapPrefab", {"Trap", BodyType::Static, true, {1, 1}, {0, 0}, {}, 0});
}

// The goal stands at y = 0.8 whatever the map. The player slides down the pole to its bottom at
// y = -6.92 and walks 14.6 to the right into the castle's door, so the pole, the castle and a floor
// for that walk are placed from those numbers, below the course's usual ground line: a map digs a
// courtyard there (--check-map warns when it does not).
void buildGoal(eng::Scene& s, eng::Entity& e) {
  // The template is built before it is placed: its pieces are laid out from the goal's fixed height.
  const float bottom = GoalMeasures::kPoleBottom - GoalMeasures::kFlagY;
  const float door = GoalMeasures::kCastleDoor;
  // From the courtyard's floor to well above the view, so no jump clears the pole.
  auto* trigger = e.getComponent<eng::BoxCollider>();
  trigger->setSize({0.4f, kGoalTop - bottom});
  trigger->setOffset({0, (kGoalTop + bottom) * 0.5f});
  auto piece = [&](const char* name, const std::string& sprite, eng::Vec3 at, int order) {
    eng::Entity* p = s.createEntity(name, &e);
    p->setLocalPosition(at);
    auto* r = p->addComponent<eng::SpriteRenderer>();
    r->setSprite(sprite);
    r->sortingOrder = order;
    return p;
  };
  for (int i = 0; i < kPolePieces; ++i)
    piece("Pole", "finish_pole", {0, bottom + 0.5f + i, 0}, SortingOrders::Items);
  piece("PoleTop", "finish_pole_top", {0, bottom + kPolePieces + 0.5f, 0}, SortingOrders::Items);
  // The flag comes down its drop to hang just above the pole's bottom.
  piece("WavingFlag", "finish_flag_0", {0, bottom + 0.5f + GoalMeasures::kFlagDrop, 0},
        SortingOrders::Items + 1);
  // The castle's door is the middle of its picture.
  piece("Castle", "finish_castle", {door, bottom, 0}, SortingOrders::Blocks - 1);

  eng::Entity* floor = s.createEntity("CourtyardFloor", &e);
  floor->tag = "Physics";
  floor->setLocalPosition({(kFloorFrom + door + kFloorPastDoor) * 0.5f, bottom - 0.5f, 0});
  floor->addComponent<eng::BoxCollider>()->setSize({door + kFloorPastDoor - kFloorFrom, 1});

  eng::Entity* text = s.createEntity("FinishScoreText", &e);
  text->setLocalPosition({-1.5f, 0, 0});
  auto* label = text->addComponent<eng::TextRenderer>();
  label->fontSize = 20;
  label->setColor({1, 1, 1, 0});
}

void registerPickupsAndMarkers(eng::TemplateRegistry& reg) {
  add(reg, "coinPrefab",
      {"Coin",
       BodyType::Static,
       true,
       {0.8f, 0.8f},
       {0, 0},
       {"item_coin_0", "item_coin"},
       SortingOrders::Items});
  add(reg, "trampolinePrefab",
      {"Untagged",
       BodyType::Static,
       false,
       {1, 1},
       {0, 0.5f},
       {"trampoline_0", "trampoline"},
       SortingOrders::Blocks});
  add(reg, "checkpointPrefab",
      {"Checkpoint",
       BodyType::Static,
       true,
       {1, 4},
       {0, 2},
       {"item_checkpoint_0", "item_checkpoint"},
       SortingOrders::Items});
  add(reg, "bonusEnterPrefab", {"BonusEnter", BodyType::Static, true, {1, 0.5f}, {0, 0.25f}, {}, 0});
  add(reg, "bonusExitPrefab", {"BonusExit", BodyType::Static, true, {0.5f, 1}, {0, 0.5f}, {}, 0});
  add(reg, "bonusCloudsExitPrefab", {"BonusCloudsExit", BodyType::Static, true, {1, 1}, {0, 0}, {}, 0});
  add(reg, "levelFinishPrefab", {"FinishFlag", BodyType::Static, true, {0.4f, 1}, {0, 0}, {}, 0}, buildGoal);
}

void registerPlatforms(eng::TemplateRegistry& reg) {
  for (const LevelSlots::PlatformLayer& p : LevelSlots::platformLayers()) {
    const std::string slot = p.slot;
    add(reg, slot,
        {"Physics",
         BodyType::Kinematic,
         false,
         {3, 0.5f},
         {0, 0.25f},
         {"platform_w1_long", "platform_w1_short"},
         SortingOrders::Blocks},
        slot == "horizontalPlatofrmPrefab"
            ? +[](eng::Scene&, eng::Entity& e) { e.addComponent<MovingPlatformHorizontal>(); }
            : nullptr);
  }
}

void registerPlayers(eng::TemplateRegistry& reg) {
  std::vector<std::string> slots = {"playerPrefab"};
  for (int k = 1; k <= 7; ++k) slots.push_back("playerPrefabbuy" + std::to_string(k));
  for (size_t k = 0; k < slots.size(); ++k) {
    const std::string skin = std::to_string(k == 0 ? 1 : k);  // the default look is the first skin's
    add(reg, slots[k],
        {"Player",
         BodyType::Dynamic,
         false,
         {0.8f, 0.95f},
         {0, 0.475f},
         {"player_" + skin + "_small_normal_idle", "player_1_small_normal_idle"},
         SortingOrders::Player});
  }
}

}  // namespace

void registerLevelTemplates(eng::TemplateRegistry& registry) {
  registerGround(registry);
  registerBlocks(registry);
  registerPickupsAndMarkers(registry);
  registerPlatforms(registry);
  registerPlayers(registry);
}

}  // namespace game
