// Bonus and hidden blocks, their items, bricks and crumbling blocks, hit by a stand-in head (a
// kinematic sensor tagged "PlayerHead") or by the real player.
#include <cmath>
#include <vector>

#include "EntityFixture.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/storage/SettingsStore.h"
#include "game/entities/Baloon_Bonus_Block.h"
#include "game/entities/BlockNearDetector.h"
#include "game/entities/Block_Bonus.h"
#include "game/entities/Block_Bonus_Hidden.h"
#include "game/entities/DestroyBlock.h"
#include "game/entities/Stand_Destroy_Block.h"
#include "game/menu/StaticStrings.h"

namespace {

using eng::Vec2;

// Drives blocks, bricks and their items through short simulated runs and checks what a hit leaves
// behind: sprites, score, coins, spawned items and solid parts. A test assigns content, a callback
// that places prefabs and keeps raw pointers to them, and then calls start(); the pointers are
// null until that has run. Hits mostly come from a bare kinematic sensor parked at (-10, -10),
// which hitFromBelow() moves under a block and back again, so their place and speed are exact.
// Timed effects are then followed with frames(), runFor() and until().
class Blocks : public EntityFixture {
 protected:
  // A head that moves only as told, with nothing of a player behind it.
  eng::Entity* probe(eng::Scene& s, const char* tag = "PlayerHead") {
    eng::Entity* e = s.createEntity(tag);
    e->tag = tag;
    e->setPosition({-10, -10, 0});
    e->addComponent<eng::Rigidbody>()->setBodyType(eng::Rigidbody::BodyType::Kinematic);
    e->addComponent<eng::BoxCollider>()->setSize({0.5f, 0.2f});
    e->getComponent<eng::BoxCollider>()->setTrigger(true);
    // Awakened last, once the tag, body and trigger box are all in place.
    s.awaken(e);
    return e;
  }
  // Puts the probe into the sensor under the block at `block`, moving at vy, for a few steps, then
  // takes it away again.
  void hitFromBelow(eng::Entity& head, Vec2 block, float vy) {
    auto* rb = head.getComponent<eng::Rigidbody>();
    // The head's box is 0.2 high, so for a block at y = 4 its centre is at 3.45 and it spans 3.35
    // to 3.55, across the underside of a block one unit high.
    rb->setPosition({block.x, block.y - 0.55f});
    rb->setVelocity({0, vy});
    frames(3);
    // Stopped before it is parked, or the kinematic body would go on drifting from (-10, -10) at
    // vy.
    rb->setVelocity({0, 0});
    rb->setPosition({-10, -10});
    // Steps the world with the head away, so that the next call is a new contact and not a
    // continued one.
    frames(2);
  }
  static const std::string& spriteOf(const eng::Entity& e) {
    // Static because the function returns a reference: the empty name has to outlive the call.
    // Callers that compare names over time copy the result.
    static const std::string none;
    const auto* sr = e.getComponent<eng::SpriteRenderer>();
    return sr && sr->sprite() ? sr->sprite()->name : none;
  }
  // Reads the saved balance, which need not start at 0, so a test compares it with a value taken
  // before the hit.
  static int coins() { return eng::SettingsStore::instance().getInt(game::StaticStrings::PrefsCoins); }
};

TEST_F(Blocks, AVisibleBlockTakesARisingOrStoppedHeadAndAHiddenOneOnlyARisingOne) {
  struct Case {
    float vy;
    bool visibleUsed, hiddenUsed;
  };
  // A round builds its own scene: content captures that round's pointers, so it is assigned again
  // before start().
  for (const Case c : {Case{3, true, true}, Case{0, true, false}, Case{-3, false, false}}) {
    eng::Entity* head = nullptr;
    game::Block_Bonus* visible = nullptr;
    game::Block_Bonus_Hidden* hidden = nullptr;
    content = [&](eng::Scene& s) {
      visible = s.instantiate("bonusBlockPrefab", {5, 4, 0})->getComponent<game::Block_Bonus>();
      hidden = s.instantiate("hiddenBlockPrefab", {9, 4, 0})->getComponent<game::Block_Bonus_Hidden>();
      head = probe(s);
    };
    start();
    hitFromBelow(*head, {5, 4}, c.vy);
    hitFromBelow(*head, {9, 4}, c.vy);
    EXPECT_EQ(!visible->active, c.visibleUsed) << "vy " << c.vy;
    EXPECT_EQ(!hidden->active, c.hiddenUsed) << "vy " << c.vy;
    // The bools add up as 0 or 1: vy 3 uses both blocks for 100 points, vy 0 the visible one for
    // 50, and vy -3 neither. This also needs the score to begin at 0 in every round.
    EXPECT_EQ(score(), 50 * (c.visibleUsed + c.hiddenUsed)) << "a coin each";
  }
}

TEST_F(Blocks, AUsedBlockShowsItsEmptyLookBumpsOnceAndIgnoresLaterHits) {
  eng::Entity* head = nullptr;
  game::Block_Bonus* block = nullptr;
  content = [&](eng::Scene& s) {
    block = s.instantiate("bonusBlockPrefab", {5, 4, 0})->getComponent<game::Block_Bonus>();
    head = probe(s);
  };
  start();
  const int coinsBefore = coins();
  hitFromBelow(*head, {5, 4}, 3);
  EXPECT_EQ(spriteOf(*block->child), "block_bonus_used");
  EXPECT_FALSE(block->anim->enabled());
  // Five frames have passed since the head arrived, so the bump is still under way; by the end of
  // the 0.4 s wait below it must be over.
  EXPECT_GT(block->child->position().y, 4.05f) << "on its way up";
  runFor(0.4);
  EXPECT_NEAR(block->child->position().y, 4, 1e-4) << "and back";
  // The second hit comes after the bump has ended, so it is the used state that must turn it away,
  // not a running animation.
  hitFromBelow(*head, {5, 4}, 3);
  EXPECT_EQ(score(), 50);
  EXPECT_EQ(coins(), coinsBefore + 1) << "counted at once, kept in the saved balance";
  runFor(0.2);
  EXPECT_EQ(countNamed("bonusCoinItem"), 0) << "the coin popped and went";
}

TEST_F(Blocks, AHiddenBlockHitWhileInvisibleShowsWithoutABumpAndTurnsSolid) {
  eng::Entity* head = nullptr;
  game::Block_Bonus_Hidden* block = nullptr;
  content = [&](eng::Scene& s) {
    block = s.instantiate("hiddenBlockPrefab", {5, 4, 0})->getComponent<game::Block_Bonus_Hidden>();
    head = probe(s);
  };
  start();
  // The starting state matters here: unless the picture and the edges are off before the hit, the
  // checks after it would prove nothing.
  EXPECT_FALSE(block->render->enabled());
  EXPECT_FALSE(block->edges->activeInHierarchy());
  hitFromBelow(*head, {5, 4}, 3);
  EXPECT_TRUE(block->render->enabled());
  EXPECT_EQ(spriteOf(*block->child), "block_bonus_used");
  EXPECT_FLOAT_EQ(block->child->position().y, 4) << "no bump";
  EXPECT_TRUE(block->edges->activeInHierarchy());
  EXPECT_EQ(block->edges->tag, "Physics");
  EXPECT_TRUE(block->nearDetectors->activeInHierarchy());
}

TEST_F(Blocks, AMushroomBlockGivesASmallPlayerAMushroomAndABigOneAFlower) {
  struct Case {
    int lifes;
    const char* item;
  };
  for (const Case c :
       {Case{1, "bonusMushroomItem"}, Case{2, "bonusFlowerItem"}, Case{3, "bonusFlowerItem"}}) {
    eng::Entity* head = nullptr;
    withPlayer = true;
    // Far from the block at x = 5, so the probe makes the hit while the player merely supplies the
    // life count that decides the item.
    playerAt = {20, 0};
    content = [&](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      auto* block = s.instantiate("bonusBlockPrefab", {5, 4, 0})->getComponent<game::Block_Bonus>();
      block->type = game::BonusType::Mushroom;
      head = probe(s);
    };
    start();
    // Set before the hit, because the item is chosen from the player's lives when the block is
    // used.
    player().lifes = c.lifes;
    hitFromBelow(*head, {5, 4}, 3);
    // The sum over both kinds catches a second item or one of the wrong kind; the next check then
    // tells which one came.
    EXPECT_EQ(countNamed("bonusMushroomItem") + countNamed("bonusFlowerItem"), 1) << c.lifes;
    EXPECT_EQ(countNamed(c.item), 1) << c.lifes;
  }
}

TEST_F(Blocks, TheMushroomRisesRunsRightTurnsAtAWallAndIsGoneWhenStuck) {
  eng::Entity* head = nullptr;
  game::Block_Bonus* block = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -2, 0, 30);
    wall(s, {5.5f, 4.5f}, {1, 1});  // a step right of the block, level with it
    block = s.instantiate("bonusBlockPrefab", {4, 3, 0})->getComponent<game::Block_Bonus>();
    block->type = game::BonusType::Mushroom;
    head = probe(s);
  };
  start();
  hitFromBelow(*head, {4, 3}, 3);
  eng::Entity* mushroom = scene().find("bonusMushroomItem");
  ASSERT_NE(mushroom, nullptr);
  // The mushroom is destroyed during the test. The Ref turns false when that happens, while the
  // raw pointers mushroom and rb would dangle.
  eng::Ref<eng::Entity> ref(mushroom);
  auto* rb = mushroom->getComponent<eng::Rigidbody>();
  runFor(0.9);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-4) << "still rising";
  runFor(0.4);
  ASSERT_TRUE(ref);
  // Compares the speed without its sign, since by now the mushroom may already have turned back at
  // the step.
  EXPECT_NEAR(std::fabs(rb->velocity().x), 5, 1e-3) << "running";
  // The Ref is tested first so that rb is not read after the mushroom has gone. A negative result
  // from until() means the condition was not met within the given number of frames.
  ASSERT_GE(until([&] { return ref && rb->velocity().x < 0; }, 120), 0) << "turned at the step";
  EXPECT_GE(until([&] { return !ref; }, 300), 0) << "off the ground's left end and out of the level";
}

TEST_F(Blocks, TheBalloonSinksFrom14ToSixAboveTheBlockAndOnlyThenCanBeCaught) {
  eng::Entity* head = nullptr;
  content = [&](eng::Scene& s) {
    auto* block = s.instantiate("bonusBlockPrefab", {5, 2, 0})->getComponent<game::Block_Bonus>();
    block->type = game::BonusType::Baloon;
    head = probe(s);
  };
  start();
  hitFromBelow(*head, {5, 2}, 3);
  eng::Entity* balloon = scene().find("bonusBaloonItem");
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->tag, "BonusBaloon");
  EXPECT_GT(balloon->position().y, 13.5f);
  auto* box = balloon->getComponent<eng::BoxCollider>();
  runFor(1.8);
  EXPECT_FALSE(box->enabled());
  runFor(0.3);
  // The resting height is the block's 2 plus 6, so 8. The box is still off after 1.8 s and on once
  // the balloon has arrived, so both sides of the change are checked.
  EXPECT_NEAR(balloon->position().y, 8, 1e-3);
  EXPECT_TRUE(box->enabled());
}

TEST_F(Blocks, ASmallPlayerOnlyBumpsABrickABigOneSmashesIt) {
  struct Case {
    int lifes;
    bool breaks;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    eng::Entity* head = nullptr;
    game::DestroyBlock* brick = nullptr;
    withPlayer = true;
    playerAt = {20, 0};
    content = [&](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      brick = s.instantiate("destroyBlockPrefab_Map1", {5, 4, 0})->getComponent<game::DestroyBlock>();
      brick->spriteType = 1;
      head = probe(s);
    };
    start();
    // A smashed brick is removed a little later, so its life is followed through a Ref; brick
    // itself may be read only while the entity exists.
    eng::Ref<eng::Entity> ref(&brick->entity());
    EXPECT_EQ(spriteOf(*brick->child), "block_brick_map1_1");
    player().lifes = c.lifes;
    hitFromBelow(*head, {5, 4}, 3);
    int n = 0, left = 0;
    scene().forEachEntity([&](eng::Entity& e) {
      if (e.name != "brickPiecePrefab") return;
      ++n;
      const eng::Vec2 v = e.getComponent<eng::Rigidbody>()->velocity();
      // Adds 1 for a piece flying left. With four pieces at a sideways speed of 2, a count of two
      // means the other two fly right.
      left += v.x < 0;
      EXPECT_EQ(spriteOf(e), "block_brick_map1_1_piece");
      EXPECT_GT(v.y, 10) << "flying up";
      EXPECT_NEAR(std::fabs(v.x), 2, 1e-4);
    });
    EXPECT_EQ(n, c.breaks ? 4 : 0) << c.lifes;
    EXPECT_EQ(left, c.breaks ? 2 : 0);
    // For a big player this strikes a brick that is already broken but not yet removed; for a
    // small one it is a second bump, which must leave the brick whole.
    hitFromBelow(*head, {5, 4}, 3);
    runFor(0.3);
    EXPECT_EQ(!ref, c.breaks) << c.lifes << ": gone 0.2 s after breaking";
    // Guards the read of brick, whose entity is gone in the other case.
    if (!c.breaks) {
      EXPECT_TRUE(brick->active);
    }
  }
}

TEST_F(Blocks, ACoinBrickGivesACoinAHitForThreeSecondsAndOneMore) {
  eng::Entity* head = nullptr;
  game::DestroyBlock* brick = nullptr;
  content = [&](eng::Scene& s) {
    brick = s.instantiate("destroyBlockPrefab_Map1", {5, 4, 0})->getComponent<game::DestroyBlock>();
    brick->hasBonus = true;
    brick->type = game::BonusType::Coin;
    head = probe(s);
  };
  start();
  for (int i = 0; i < 3; ++i) {
    hitFromBelow(*head, {5, 4}, 3);
    // Hits come a little over 0.8 s apart, so the third lands after about 1.6 s and the loop ends
    // after about 2.4 s, still inside the 3 s window. Three coins of 50 make 150.
    runFor(0.8);
  }
  EXPECT_TRUE(brick->active);
  EXPECT_EQ(score(), 150);
  EXPECT_EQ(spriteOf(*brick->child), "block_brick_map1_0");
  runFor(1.0);  // the window closed 3 s after the first hit
  // At least 3.4 s after the first hit the brick still pays once, and this hit is the one that
  // uses it up; the hit after it must add nothing.
  hitFromBelow(*head, {5, 4}, 3);
  EXPECT_EQ(score(), 200) << "one more";
  EXPECT_FALSE(brick->active);
  EXPECT_EQ(spriteOf(*brick->child), "block_brick_map1_0_used");
  hitFromBelow(*head, {5, 4}, 3);
  EXPECT_EQ(score(), 200);
}

TEST_F(Blocks, ACrumblingBlockCracksEvery03SecondsUnderThePlayerAndDropsIt) {
  game::Stand_Destroy_Block* block = nullptr;
  withPlayer = true;
  playerAt = {5, 0};
  content = [&](eng::Scene& s) {
    groundBox(s, -20, -3, 100);
    // Centred half a unit below the player's feet at y = 0, with the real ground at -3, so there
    // is room to fall once the block has gone.
    block = s.instantiate("standBlockPrefab_Map2", {5, -0.5f, 0})->getComponent<game::Stand_Destroy_Block>();
  };
  start();
  eng::Ref<eng::Entity> ref(&block->entity());
  // Time is counted from the moment the block notices the player, which may be some frames after
  // the start.
  ASSERT_GE(until([&] { return block->collidesWithPlayer; }, 60), 0);
  const double t0 = eng::Time::time();
  std::vector<std::pair<std::string, double>> shown;
  std::string last = spriteOf(*block->spriteObject);
  // The limit of 2 s ends the loop even if the block never goes; goneAt is then far from 1.2 and
  // the test fails instead of hanging.
  while (ref && eng::Time::time() - t0 < 2) {
    frames(1);
    // The block can be destroyed within the frame just run, and its spriteObject must not be read
    // after that.
    if (!ref) break;
    const std::string now = spriteOf(*block->spriteObject);
    if (now != last) shown.push_back({now, eng::Time::time() - t0});
    last = now;
  }
  const double goneAt = eng::Time::time() - t0;
  ASSERT_EQ(shown.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shown[i].first, "block_crumble_w2_" + std::to_string(i + 1));
    // A wait can end only on a frame, so lateness adds up: the allowance is two frames for the
    // first crack, four for the second and six for the third.
    EXPECT_NEAR(shown[i].second, 0.3 * (i + 1), 2 * kFrame * (i + 1));
  }
  // Three cracks at 0.3, 0.6 and 0.9 s, then one more wait of 0.3 s before the block goes.
  EXPECT_NEAR(goneAt, 1.2, 8 * kFrame);
  frames(10);
  EXPECT_LT(player().rigid->velocity().y, 0) << "the player drops";
  // Losing the same contact twice would leave the count at -1, so an exact 0 is asked for.
  EXPECT_EQ(player().feetContact, 0) << "its ground contact went with the block, once";
}

TEST_F(Blocks, SteppingOffStopsTheCracksAndSteppingOnAgainGoesOn) {
  eng::Entity* feet = nullptr;
  game::Stand_Destroy_Block* block = nullptr;
  content = [&](eng::Scene& s) {
    block = s.instantiate("standBlockPrefab_Map1", {5, 2, 0})->getComponent<game::Stand_Destroy_Block>();
    feet = probe(s, "PlayerFeet");
  };
  start();
  auto step = [&](bool on) {
    // The feet sensor is 0.2 high, so at 2.55 it spans 2.45 to 2.65, across the top of a block one
    // unit high centred at 2.
    feet->getComponent<eng::Rigidbody>()->setPosition(on ? Vec2{5, 2.55f} : Vec2{-10, -10});
  };
  step(true);
  runFor(0.45);  // frame 1 shows; frame 2 is on its way
  step(false);
  // Long enough for the cracks due at 0.9 and 1.2 s to show if stepping off had not stopped them.
  runFor(1.0);
  EXPECT_EQ(spriteOf(*block->spriteObject), "block_crumble_w1_2") << "the frame in progress, then no more";
  // The counter already names the next frame to show, one ahead of the sprite.
  EXPECT_EQ(block->currentFrame, 3);
  step(true);
  // Stepping on again begins a full wait of 0.3 s: nothing new after 0.2 s, the third crack by
  // 0.35 s.
  runFor(0.2);
  EXPECT_EQ(spriteOf(*block->spriteObject), "block_crumble_w1_2");
  runFor(0.15);
  EXPECT_EQ(spriteOf(*block->spriteObject), "block_crumble_w1_3");
}

TEST_F(Blocks, AnEnemyWalkingOnABumpedBlockIsKnockedOutAndOneBesideItIsNot) {
  eng::Entity* head = nullptr;
  game::EnemyControllerBase *onTop = nullptr, *beside = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    // Bricks at x = 4.5 to 8.5 form a floor with its top at 4. The snail stands on the middle one,
    // at 6.5, which is the one hit later.
    for (int i = 0; i < 5; ++i) s.instantiate("destroyBlockPrefab_Map1", {4.5f + i, 3.5f, 0});
    onTop = enemyAt(s, "snailPrefab_Map1", 6.5f, 4);
    beside = enemyAt(s, "snailPrefab_Map1", 12, 0);
    head = probe(s);
  };
  start();
  // Both must be running, or the snail on the ground might be spared just because it had not
  // started.
  ASSERT_GE(until([&] { return onTop->Started() && beside->Started(); }), 0);
  onTop->movementVelocity = 0;  // stands where the bump comes
  // Clears the speed the body already has, so that the snail stays over the brick that is hit.
  onTop->rigid->setVelocity({0, 0});
  runFor(0.5);
  EXPECT_FALSE(onTop->isDead()) << "resting on the bricks raises nothing";
  hitFromBelow(*head, {6.5f, 3.5f}, 3);
  EXPECT_TRUE(onTop->isDead());
  EXPECT_TRUE(onTop->render->flipY);
  EXPECT_FALSE(beside->isDead());
  // One knock-out's worth of points, so nothing else was scored.
  EXPECT_EQ(score(), 100);
}

TEST_F(Blocks, TwoRevealedHiddenBlocksSideBySideGetMarkersOnTheirOuterSidesOnly) {
  eng::Entity* head = nullptr;
  game::Block_Bonus_Hidden *a = nullptr, *b = nullptr;
  content = [&](eng::Scene& s) {
    a = s.instantiate("hiddenBlockPrefab", {5, 4, 0})->getComponent<game::Block_Bonus_Hidden>();
    b = s.instantiate("hiddenBlockPrefab", {6, 4, 0})->getComponent<game::Block_Bonus_Hidden>();
    head = probe(s);
  };
  start();
  hitFromBelow(*head, {5, 4}, 3);
  // The first block is revealed while its neighbour is still hidden, so its right marker has to
  // give way when the second one appears.
  hitFromBelow(*head, {6, 4}, 3);
  // Gives the detectors a few steps to sense the neighbour before the markers are read.
  frames(3);
  auto marker = [](game::Block_Bonus_Hidden* blk, const char* side) {
    eng::Entity* d = blk->nearDetectors->findChild(side);
    return d->getComponent<game::BlockNearDetector>()->enemyObstacle->activeInHierarchy();
  };
  EXPECT_TRUE(marker(a, "Left"));
  EXPECT_FALSE(marker(a, "Right"));
  EXPECT_FALSE(marker(b, "Left"));
  EXPECT_TRUE(marker(b, "Right"));
}

}  // namespace
