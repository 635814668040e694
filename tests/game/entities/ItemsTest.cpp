// Released items on their own: the diamond's rise, bob and 10-s life; the flying reward icon.
#include <cmath>

#include "EntityFixture.h"
#include "game/entities/ItemFly.h"

namespace {

// Releases items straight into a running, otherwise empty scene and follows their height, speed
// and lifetime. The scene must be started first, because the items are created through scene() and
// not through `content`. An eng::Ref tells when an item has removed itself; the curve behind the
// icon's flight is checked separately, as plain arithmetic without a scene.
class Items : public EntityFixture {};

TEST_F(Items, TheDiamondRisesBobsAndGoesAfterTenSeconds) {
  start();
  eng::Entity* d = scene().instantiate("bonusDiamondItem", {5, 2, 0});
  eng::Ref<eng::Entity> ref(d);
  EXPECT_EQ(d->tag, "Diamond");
  runFor(1.0);
  EXPECT_NEAR(d->position().y, 5.2f, 0.1f);
  float low = 10, high = -10;
  // Two seconds of hovering, long enough to catch both ends of the bob, from about 4.85 to 5.2.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    low = std::fmin(low, d->position().y);
    high = std::fmax(high, d->position().y);
  }
  EXPECT_NEAR(high - low, 0.35f, 0.05f) << "bobs";
  EXPECT_NEAR(high, 5.2f, 0.05f);
  runFor(7.5);
  // 10.5 s after release the diamond is still there, so its 10 s cannot count from the release; a
  // second later it must be gone.
  EXPECT_TRUE(ref);
  runFor(1.0);
  EXPECT_FALSE(ref) << "10 s after it began to hover";
}

TEST_F(Items, TheFlowerRisesTwoAndStays) {
  start();
  eng::Entity* f = scene().instantiate("bonusFlowerItem", {5, 2, 0});
  EXPECT_EQ(f->tag, "Mushroom");
  runFor(1.2);
  EXPECT_NEAR(f->position().y, 4, 1e-4);
  runFor(5);
  EXPECT_NEAR(f->position().y, 4, 1e-4);
  EXPECT_FALSE(f->destroyRequested());
}

TEST(ItemFlyCurve, TheQuadraticBezierRunsFromTheFirstPointToTheLast) {
  const eng::Vec3 p0{0, 0, 0}, p1{10, 10, 0}, p2{20, 0, 0};
  EXPECT_EQ(game::ItemFly::CalculateQuadraticBezierPoint(0, p0, p1, p2), p0);
  EXPECT_EQ(game::ItemFly::CalculateQuadraticBezierPoint(1, p0, p1, p2), p2);
  // At 0.5 the points weigh 1/4, 1/2 and 1/4: x = 5 + 5 = 10, and y = 10 / 2 = 5.
  const eng::Vec3 mid = game::ItemFly::CalculateQuadraticBezierPoint(0.5f, p0, p1, p2);
  EXPECT_FLOAT_EQ(mid.x, 10);
  EXPECT_FLOAT_EQ(mid.y, 5);
}

TEST_F(Items, TheRewardIconFliesToItsTargetFasterAndFasterAndGoesThere) {
  start();
  eng::Entity* icon = scene().createEntity("Icon");
  icon->setPosition({0, 0, 0});
  auto* fly = icon->addComponent<game::ItemFly>();
  // The points are set before awaken(), and the path of 20 positions is checked right after it.
  fly->objExp = icon;
  fly->pointerLeft = {-10, 30, 0};
  fly->pointerExp = {40, 20, 0};
  fly->numberExp = 25;
  scene().awaken(icon);
  eng::Ref<eng::Entity> ref(icon);
  EXPECT_EQ(fly->positionExp.size(), 20u);
  const float speed0 = fly->speed;
  // Just past 3.2 s, so exactly one speed increase of 0.4 is due.
  runFor(3.3);
  ASSERT_TRUE(ref) << "still on its way: at 3.6 units a second it has covered about 12 of some 50";
  EXPECT_NEAR(fly->speed, speed0 + 0.4f, 1e-5) << "speeds up every 3.2 s";
  const int frames = until([&] { return !ref; }, 1200);
  ASSERT_GE(frames, 0) << "reached the target and went";
}

}  // namespace
