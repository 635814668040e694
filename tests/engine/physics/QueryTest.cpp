// Queries, interpolation helper and shapes that change at run time.
#include "PhysicsFixture.h"

namespace {

using BodyType = eng::Rigidbody::BodyType;

class Queries : public PhysicsFixture {};

TEST_F(Queries, OverlapBoxFindsCollidersByAreaTriggerFlagAndLayer) {
  eng::Entity* a = ground("a", {0, 0}, {1, 1});
  eng::Entity* coin = box("coin", {1.5f, 0}, {0.5f, 0.5f}, false, BodyType::Static, true);
  ground("far", {10, 0}, {1, 1});
  coin->layer = 4;
  auto names = [](const std::vector<eng::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->entity().name);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(world->overlapBox({0.8f, 0}, {1.5f, 0.2f})), (std::vector<std::string>{"a", "coin"}));
  EXPECT_EQ(names(world->overlapBox({0.8f, 0}, {1.5f, 0.2f}, false)), std::vector<std::string>{"a"});
  EXPECT_EQ(names(world->overlapBox({0.8f, 0}, {1.5f, 0.2f}, true, 1u << 4)),
            std::vector<std::string>{"coin"});
  // Touching edges do not overlap.
  EXPECT_TRUE(world->overlapBox({1, 0}, {1, 1}, false).empty());
  // This query covers x from -2.5 to -0.5 and so only shares the left edge of a.
  EXPECT_TRUE(world->overlapBox({-1.5f, 0}, {2, 1}).empty());
  EXPECT_EQ(names(world->overlapBox({10, 0}, {0.1f, 0.1f})), std::vector<std::string>{"far"});
  (void)a;
}

TEST_F(Queries, QueriesSeeCollidersMovedOrAddedSinceTheLastStep) {
  eng::Entity* a = ground("a", {0, 0}, {1, 1});
  steps(1);
  a->setPosition({5, 0, 0});
  // No step runs between the move and the query, so the answer must come from the entity's current
  // position and not from where the last step saw it.
  EXPECT_EQ(world->overlapBox({5, 0}, {0.5f, 0.5f}).size(), 1u);
  ground("b", {-5, 0}, {1, 1});
  EXPECT_EQ(world->overlapBox({-5, 0}, {0.5f, 0.5f}).size(), 1u);
}

TEST_F(Queries, RaycastReturnsTheNearestHitWithNormalAndFraction) {
  ground("near", {3, 0}, {1, 2});
  ground("farther", {6, 0}, {1, 2});
  box("zone", {1, 0}, {1, 1}, false, BodyType::Static, true);
  // The front face of near is at 3 - 0.5 = 2.5, a quarter of the way along the ray of length 10,
  // and its normal points back towards the start. The zone covers 0.5 to 1.5 and would be hit
  // earlier, but false skips triggers.
  auto hit = world->raycast({0, 0}, {10, 0}, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->entity().name, "near");
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-4);
  EXPECT_NEAR(hit->normal.x, -1, 1e-4);
  EXPECT_NEAR(hit->fraction, 0.25f, 1e-4);
  auto withTriggers = world->raycast({0, 0}, {10, 0});
  ASSERT_TRUE(withTriggers);
  EXPECT_EQ(withTriggers->collider->entity().name, "zone");
  EXPECT_FALSE(world->raycast({0, 5}, {10, 5}));
  EXPECT_FALSE(world->raycast({1, 1}, {1, 1}));  // zero length
}

TEST_F(Queries, InterpolationOffsetComesFromTheNearestBodyAbove) {
  eng::Entity* k = box("k", {0, 0}, {1, 1}, true, BodyType::Kinematic);
  eng::Entity* sprite = scene().createEntity("sprite", k);
  eng::Entity* loose = scene().createEntity("loose");
  body(k)->setVelocity({10, 0});
  steps(2);
  // One step moves the body 10 * 0.02 = 0.2. At a quarter of the way to the newest position it is
  // drawn (0.25 - 1) * 0.2 = -0.15 from there, and the sprite inherits this from its parent. At 1
  // the offset vanishes, and without a body above there is none.
  EXPECT_NEAR(eng::PhysicsWorld::interpolationOffset(*sprite, 0.25).x, -0.15f, 1e-5);
  EXPECT_NEAR(eng::PhysicsWorld::interpolationOffset(*k, 1).x, 0, 1e-6);
  EXPECT_EQ(eng::PhysicsWorld::interpolationOffset(*loose, 0.5).x, 0);
}

TEST_F(Queries, ResizingAndFlippingKeepTheContactWithoutANewEnter) {
  ground("floor", {0, -0.5f}, {10, 1});
  eng::Entity* crate = box("crate", {0, 0.5f}, {0.8f, 0.95f}, true);
  log(crate);
  steps(20);
  col(crate)->setSize({0.8f, 1.9f});  // grows; the ground pushes it up
  // With this offset the bottom stays 0.475 below the entity's position (0.475 - 0.95), as it was
  // with the smaller box. Both calls come before the next step, so no step sees the tall box
  // without its offset.
  col(crate)->setOffset({0, 0.475f});
  crate->setLocalRotation({0, 180, 0});
  steps(30);
  EXPECT_EQ(log(crate)->texts(), std::vector<std::string>{"collide:floor"});
  EXPECT_NEAR(col(crate)->bounds().min.y, 0, 0.02f);
  EXPECT_NEAR(col(crate)->bounds().size().y, 1.9f, 1e-4);
  EXPECT_FLOAT_EQ(col(crate)->size().y, 1.9f);
}

TEST_F(Queries, ShapesOfOneStaticEntityTreeNeverTriggerEachOther) {
  eng::Entity* block = ground("block", {0, 0}, {1, 1});
  eng::Entity* sensor = scene().createEntity("sensor", block);
  // The sensor covers y from 0.35 to 0.65 and so overlaps the block's top at 0.5. The logs stay
  // empty because of the shared tree, not because of a gap.
  sensor->setLocalPosition({0, 0.5f, 0});
  auto* t = sensor->addComponent<eng::BoxCollider>();
  t->setTrigger(true);
  t->setSize({0.8f, 0.3f});
  scene().awaken(sensor);
  log(block);
  log(sensor);
  for (int i = 0; i < 10; ++i) {
    block->setPosition({0, 0.03f * i, 0});  // a bump
    steps(1);
  }
  EXPECT_TRUE(log(block)->lines.empty());
  EXPECT_TRUE(log(sensor)->lines.empty());
}

TEST_F(Queries, TriggerFlagChangedAtRunTime) {
  ground("floor", {0, -0.5f}, {10, 1});
  eng::Entity* crate = box("crate", {0, 0.5f}, {1, 1}, true);
  log(crate);
  steps(10);
  col(crate)->setTrigger(true);  // falls through, overlapping the floor on the way
  steps(45);
  // The floor's bottom is at -1 and the crate's half height is 0.5, so below -1.5 the two have
  // fully parted and the exit is due.
  EXPECT_LT(crate->position().y, -1.5f);
  EXPECT_EQ(log(crate)->count("enter:floor"), 1);
  EXPECT_EQ(log(crate)->count("exit:floor"), 1);
}

}  // namespace
