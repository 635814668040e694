// Contact events: order, kinds of bodies Box2D is silent about, destruction and disabling in
// handlers, and the layer matrix.
#include <algorithm>

#include "PhysicsFixture.h"

namespace {

// Derives its own fixture name only to group these tests; the world and helpers come from
// PhysicsFixture.
class Contacts : public PhysicsFixture {};
using BodyType = eng::Rigidbody::BodyType;

// Asserts the journal is enter, stay..., exit for one partner, with a stay in every step between.
void expectEnterStaysExit(const ContactLog& log, const std::string& other) {
  // Lines are picked by how they end, so other partners in the same journal are ignored. Names in
  // one test must not end alike: looking for "ball" would also pick up "enter:football".
  std::vector<ContactLog::Line> mine;
  for (auto& l : log.lines)
    if (l.text.size() > other.size() &&
        l.text.compare(l.text.size() - other.size(), other.size(), other) == 0)
      mine.push_back(l);
  // The shortest valid journal is enter, one stay, exit. The ASSERT also keeps front() and back()
  // off an empty vector, but it leaves only this helper, not the calling test.
  ASSERT_GE(mine.size(), 3u);
  EXPECT_EQ(mine.front().text, "enter:" + other);
  EXPECT_EQ(mine.back().text, "exit:" + other);
  EXPECT_EQ(std::count_if(mine.begin(), mine.end(), [&](auto& l) { return l.text == "enter:" + other; }), 1);
  EXPECT_EQ(std::count_if(mine.begin(), mine.end(), [&](auto& l) { return l.text == "exit:" + other; }), 1);
  // Stay in the step of the enter and every step after it up to the one before the exit.
  uint64_t expectStep = mine.front().step;
  // Skips the enter at the front and the exit at the back. With an enter in step 10 and stays in
  // 10, 11 and 12, expectStep ends at 13, which must be the step of the exit.
  for (size_t i = 1; i + 1 < mine.size(); ++i) {
    EXPECT_EQ(mine[i].text, "stay:" + other);
    EXPECT_EQ(mine[i].step, expectStep++);
  }
  EXPECT_EQ(mine.back().step, expectStep);
}

TEST_F(Contacts, EnterComesBeforeStayAndExitAfterTheLastStayOnBothSides) {
  eng::Entity* zone = box("zone", {0, 0}, {1, 1}, false, BodyType::Static, true);
  eng::Entity* ball = box("ball", {0, 3}, {0.5f, 0.5f}, true);
  // Logging has to begin before the first step, or the enter is missed. The later log() calls read
  // the same journal back.
  log(zone);
  log(ball);
  steps(120);  // falls through the zone and away
  expectEnterStaysExit(*log(zone), "ball");
  expectEnterStaysExit(*log(ball), "zone");
}

// One pairing for TriggerKinds. For each side it tells whether the collider has a Rigidbody, of
// which type, and whether it is a trigger; expected tells whether the pair must report at all. The
// name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct KindCase {
  const char* name;
  bool aBody;
  BodyType aType;
  bool aTrigger;
  bool bBody;
  BodyType bType;
  bool bTrigger;
  bool expected;
};

class TriggerKinds : public PhysicsFixture, public ::testing::WithParamInterface<KindCase> {};

// A moves through B at constant speed (by velocity, or by hand for a static collider).
TEST_P(TriggerKinds, ReportedWhereverTheGameNeedsThem) {
  const KindCase& k = GetParam();
  eng::Entity* b = box("b", {0, 0}, {1, 1}, k.bBody, k.bType, k.bTrigger);
  eng::Entity* a = box("a", {-3, 0}, {0.5f, 0.5f}, k.aBody, k.aType, k.aTrigger);
  log(a);
  log(b);
  // Both branches move 0.04 per step, by velocity 2 * 0.02 or by hand, so 150 steps lead from x =
  // -3 to 3. The boxes overlap only while x is within 0.75 of zero, which leaves the start and the
  // end free of contact and gives the journal a clear enter and exit.
  for (int i = 0; i < 150; ++i) {
    // A static Rigidbody does not move by velocity, so it is pushed by hand just like a collider
    // without a body.
    if (k.aBody && k.aType != BodyType::Static) {
      body(a)->setGravityScale(0);
      // Set again before each step, so the speed stays constant whatever a contact did to it.
      body(a)->setVelocity({2, 0});
    } else {
      a->setPosition({-3 + 0.04f * static_cast<float>(i + 1), 0, 0});
    }
    steps(1);
  }
  // Both journals must be completely empty, which rules out collision lines as well as trigger
  // lines.
  if (!k.expected) {
    EXPECT_TRUE(log(a)->lines.empty());
    EXPECT_TRUE(log(b)->lines.empty());
    return;
  }
  expectEnterStaysExit(*log(a), "b");
  expectEnterStaysExit(*log(b), "a");
}

// Wherever a report is expected, at least one side is a trigger. The last pair has none, which
// makes it the only one that must stay silent.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerKinds,
    ::testing::Values(KindCase{"KinematicTriggerVsStaticTrigger", true, BodyType::Kinematic, true, false,
                               BodyType::Static, true, true},
                      KindCase{"KinematicVsKinematicTrigger", true, BodyType::Kinematic, false, true,
                               BodyType::Kinematic, true, true},
                      KindCase{"KinematicTriggerVsKinematic", true, BodyType::Kinematic, true, true,
                               BodyType::Kinematic, false, true},
                      KindCase{"KinematicSolidVsStaticTrigger", true, BodyType::Kinematic, false, false,
                               BodyType::Static, true, true},
                      KindCase{"KinematicTriggerVsStaticSolid", true, BodyType::Kinematic, true, false,
                               BodyType::Static, false, true},
                      KindCase{"DynamicVsStaticTrigger", true, BodyType::Dynamic, false, false,
                               BodyType::Static, true, true},
                      KindCase{"StaticMovedByHandVsStaticTrigger", false, BodyType::Static, false, false,
                               BodyType::Static, true, true},
                      KindCase{"StaticTriggerMovedByHandVsStatic", false, BodyType::Static, true, false,
                               BodyType::Static, false, true},
                      KindCase{"StaticBodyMovedByHandVsStaticTrigger", true, BodyType::Static, false, false,
                               BodyType::Static, true, true},
                      KindCase{"TwoSolidKinematicsMakeNoTrigger", true, BodyType::Kinematic, false, true,
                               BodyType::Kinematic, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The boxes overlap from the start, but neither ever moves. That sets this apart from the static
// colliders moved by hand in TriggerKinds, which do report.
TEST_F(Contacts, StaticCollidersPlacedOverlappingReportNothing) {
  eng::Entity* zone = box("zone", {0, 0}, {1, 1}, false, BodyType::Static, true);
  eng::Entity* wall = box("wall", {0.2f, 0}, {1, 1}, false);
  log(zone);
  log(wall);
  steps(10);
  EXPECT_TRUE(log(zone)->lines.empty());
  EXPECT_TRUE(log(wall)->lines.empty());
}

// Picks up whatever enters it, like a coin collector.
struct Collector : eng::Behaviour {
  int exits = 0;
  std::string exitedName;
  // Destroys the partner while its contact is still being delivered, the case the dispatch has to
  // survive.
  void OnTriggerEnter(eng::Collider& other) override { scene().destroy(&other.entity()); }
  void OnTriggerExit(eng::Collider& other) override {
    ++exits;
    // Reads the name of an entity that may already have been destroyed, so the exit has to be
    // delivered while that entity can still be read.
    exitedName = other.entity().name;
  }
};

// Removes its own entity from inside its own handler, so the component being called is doomed
// before the call returns.
struct SelfDestroyer : eng::Behaviour {
  void OnTriggerEnter(eng::Collider&) override { scene().destroy(&entity()); }
};

// Takes the partner's collider out of the world in the middle of the dispatch but leaves its
// entity alive.
struct Disabler : eng::Behaviour {
  void OnTriggerEnter(eng::Collider& other) override { other.setEnabled(false); }
};

TEST_F(Contacts, HandlerDestroyingTheOtherEntityIsSafeAndProducesExit) {
  eng::Entity* player = box("player", {0, 0}, {1, 1}, true, BodyType::Kinematic);
  auto* collector = player->addComponent<Collector>();
  log(player);
  // The coins sit at x = 0 to 0.4, all inside the player's box, so all five are met and destroyed
  // within the same few steps.
  for (int i = 0; i < 5; ++i) {
    eng::Entity* coin =
        box("coin" + std::to_string(i), {0.1f * i, 0}, {0.5f, 0.5f}, false, BodyType::Static, true);
    log(coin);
  }
  // Unlike a raw pointer, the Ref can be tested after its entity is gone: it turns false.
  eng::Ref<eng::Entity> last(scene().find("coin4"));
  steps(3);
  EXPECT_FALSE(last);
  EXPECT_EQ(collector->exits, 5);
  EXPECT_EQ(log(player)->count("enter:coin0"), 1);
  EXPECT_EQ(log(player)->count("exit:coin0"), 1);
  // Nothing after the exit, and no stay with a coin already picked up.
  EXPECT_EQ(log(player)->count("stay:coin0"), 0);
  EXPECT_EQ(scene().find("coin0"), nullptr);
}

TEST_F(Contacts, HandlerDestroyingItsOwnEntityAndBothSidesDestroyingEachOther) {
  eng::Entity* a = box("a", {0, 0}, {1, 1}, true, BodyType::Kinematic, true);
  eng::Entity* b = box("b", {0.1f, 0}, {1, 1}, true, BodyType::Kinematic, true);
  a->addComponent<SelfDestroyer>();
  b->addComponent<Collector>();
  // The second pair stands 5 units away, so the two experiments cannot touch each other.
  eng::Entity* c = box("c", {5, 0}, {1, 1}, true, BodyType::Kinematic, true);
  eng::Entity* d = box("d", {5.1f, 0}, {1, 1}, true, BodyType::Kinematic, true);
  c->addComponent<Collector>();
  d->addComponent<Collector>();
  steps(3);
  EXPECT_EQ(scene().find("a"), nullptr);
  // The first handler dooms the other side, which then hears nothing more: one of the two survives
  // and is told the other left.
  eng::Entity* survivor = scene().find("c") ? c : d;
  EXPECT_NE(scene().find(survivor == c ? "d" : "c"), survivor);
  EXPECT_EQ(scene().find(survivor == c ? "d" : "c"), nullptr);
  EXPECT_EQ(survivor->getComponent<Collector>()->exits, 1);
  // The raw pointer b is used below, so the entity is first shown to be alive.
  ASSERT_NE(scene().find("b"), nullptr);
  EXPECT_EQ(b->getComponent<Collector>()->exits, 1);
  EXPECT_EQ(b->getComponent<Collector>()->exitedName, "a");
}

TEST_F(Contacts, DisablingAColliderOrDeactivatingItsEntityProducesExit) {
  eng::Entity* zone = box("zone", {0, 0}, {2, 2}, false, BodyType::Static, true);
  eng::Entity* k = box("k", {0, 0}, {1, 1}, true, BodyType::Kinematic);
  log(zone);
  log(k);
  steps(3);
  col(k)->setEnabled(false);
  steps(3);
  // Three steps give three stays because the step of the enter already has one. The exit follows
  // once the collider is off, and the other steps without contact add nothing.
  EXPECT_EQ(log(zone)->texts(),
            (std::vector<std::string>{"enter:k", "stay:k", "stay:k", "stay:k", "exit:k"}));
  EXPECT_EQ(log(k)->texts(),
            (std::vector<std::string>{"enter:zone", "stay:zone", "stay:zone", "stay:zone", "exit:zone"}));
  col(k)->setEnabled(true);
  steps(1);
  // Switching the collider on again starts a new contact with its own enter, although nothing has
  // moved.
  EXPECT_EQ(log(zone)->count("enter:k"), 2);
  zone->setActive(false);
  steps(1);
  // The second exit comes from deactivating the whole entity, the first from disabling a single
  // collider.
  EXPECT_EQ(log(k)->count("exit:zone"), 2);
}

TEST_F(Contacts, HandlerDisablingTheOtherColliderEndsThePairInTheSameStep) {
  eng::Entity* zone = box("zone", {0, 0}, {2, 2}, false, BodyType::Static, true);
  zone->addComponent<Disabler>();
  eng::Entity* k = box("k", {0, 0}, {1, 1}, true, BodyType::Kinematic);
  log(zone);
  steps(1);
  // No stay in between: the pair is already over when the stays of this step would be sent.
  EXPECT_EQ(log(zone)->texts(), (std::vector<std::string>{"enter:k", "exit:k"}));
  EXPECT_FALSE(col(k)->inWorld());
}

TEST_F(Contacts, DestroyedEntitiesTellTheirPartnersAtTheEndOfTheFrame) {
  eng::Entity* zone = box("zone", {0, 0}, {2, 2}, false, BodyType::Static, true);
  eng::Entity* k = box("k", {0, 0}, {1, 1}, true, BodyType::Kinematic);
  log(zone);
  steps(2);
  scene().destroy(k);
  frames(1);  // a frame without a fixed step: the exit comes with the destruction
  // Much shorter than a step of 0.02 s. The count of exactly 1 also shows that the exit is not
  // sent again in a later frame.
  engine.frame(0.001);
  EXPECT_EQ(log(zone)->count("exit:k"), 1);
}

TEST_F(Contacts, CollisionEnterOncePerTouchOnBothSides) {
  eng::Entity* floor = ground("floor", {0, -0.5f}, {10, 1});
  eng::Entity* crate = box("crate", {0, 2}, {1, 1}, true);
  log(floor);
  log(crate);
  steps(100);
  // The crate lies on the floor for most of the 100 steps, yet each side has one line: a lasting
  // touch does not repeat, and two solid colliders send no trigger events.
  EXPECT_EQ(log(floor)->texts(), std::vector<std::string>{"collide:crate"});
  EXPECT_EQ(log(crate)->texts(), std::vector<std::string>{"collide:floor"});
}

TEST_F(Contacts, ContactsGoToTheColliderOwnEntityNotTheBodyEntity) {
  eng::Entity* zone = box("zone", {0, 0}, {1, 1}, false, BodyType::Static, true);
  eng::Entity* player = scene().createEntity("player");
  player->setPosition({-3, 0, 0});
  auto* rb = player->addComponent<eng::Rigidbody>();
  rb->setBodyType(BodyType::Kinematic);
  eng::Entity* sensor = scene().createEntity("sensor", player);
  auto* sb = sensor->addComponent<eng::BoxCollider>();
  sb->setTrigger(true);
  sb->setSize({0.5f, 0.5f});
  scene().awaken(player);
  // The player has the Rigidbody but no collider of its own, so its journal must stay empty while
  // the sensor's fills.
  log(player);
  log(sensor);
  log(zone);
  // 100 steps at 0.06 each carry the sensor from x = -3 to 3, right through the zone and out
  // again.
  rb->setVelocity({3, 0});
  steps(100);
  EXPECT_TRUE(log(player)->lines.empty());
  expectEnterStaysExit(*log(sensor), "zone");
  expectEnterStaysExit(*log(zone), "sensor");
}

TEST_F(Contacts, LayerMatrixSeparatesCollisionsAndTriggers) {
  // Only the pair 3 and 5 is switched off. The crate on layer 4 is the control that shows the
  // floor still carries others, and the checks below show that the order of the pair does not
  // matter.
  world->setLayerCollision(3, 5, false);
  eng::Entity* floor = ground("floor", {0, -0.5f}, {10, 1});
  floor->layer = 5;
  eng::Entity* ghost = box("ghost", {-2, 2}, {1, 1}, true);
  ghost->layer = 3;
  eng::Entity* crate = box("crate", {2, 2}, {1, 1}, true);
  crate->layer = 4;
  eng::Entity* zone = box("zone", {-2, -5}, {3, 3}, false, BodyType::Static, true);
  zone->layer = 5;
  log(zone);
  log(ghost);
  steps(100);
  // Two seconds of free fall are nearly 20 units, and the zone lies in the way at y = -5.
  EXPECT_LT(ghost->position().y, -10);  // fell through floor and zone alike
  EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
  EXPECT_TRUE(log(zone)->lines.empty());
  EXPECT_TRUE(log(ghost)->lines.empty());
  EXPECT_FALSE(world->layersCollide(5, 3));
  EXPECT_TRUE(world->layersCollide(3, 3));
  // Turning the pair back on applies to existing shapes.
  world->setLayerCollision(3, 5, true);
  body(ghost)->setPosition({-2, 2});
  // The ghost comes back with the speed of its long fall, so it is stopped to drop on the floor
  // from rest.
  body(ghost)->setVelocity({0, 0});
  steps(100);
  EXPECT_NEAR(ghost->position().y, 0.5f, 0.02f);
}

TEST_F(Contacts, ChangingAnEntityLayerAtRunTimeRefilters) {
  world->setLayerCollision(0, 7, false);
  ground("floor", {0, -0.5f}, {10, 1});
  eng::Entity* crate = box("crate", {0, 0.5f}, {1, 1}, true);
  steps(20);
  // The crate already rests on the floor, which is on layer 0, so the new filter has to end an
  // existing contact and not just prevent new ones.
  crate->layer = 7;
  steps(20);
  // 20 steps are 0.4 s, a fall of about 0.8 from 0.5, enough to sink below zero.
  EXPECT_LT(crate->position().y, 0);
}

// A turned trigger meets what lies on its turned box, not what lies in the corners of its bounds:
// a bar at 45 degrees touches a box on its middle line and none in the empty corner beside it.
TEST_F(Contacts, ATurnedTriggerMeetsWhatLiesOnItNotInTheCornersOfItsBounds) {
  // Turned by 45 degrees, the bar's bounds reach about 2.26 each way, since (3 + 0.2) * 0.707 =
  // 2.26. The box at (1.8, -1.8) is therefore inside the bounds but about 2.5 away from the bar's
  // middle line.
  eng::Entity* bar = box("bar", {0, 0}, {6, 0.4f}, true, BodyType::Kinematic, true);
  bar->setLocalRotation({0, 0, 45});
  box("onBar", {1.5f, 1.5f}, {0.4f, 0.4f}, true, BodyType::Kinematic);
  box("inCorner", {1.8f, -1.8f}, {0.4f, 0.4f}, true, BodyType::Kinematic);
  log(bar);
  steps(3);
  EXPECT_GE(log(bar)->count("enter:onBar"), 1);
  EXPECT_EQ(log(bar)->count("enter:inCorner"), 0);
  // Turned a quarter further the bar lies across the corner box instead.
  bar->setLocalRotation({0, 0, -45});
  steps(3);
  // Along the turned bar the corner box is about 2.55 from the centre, within its half length of
  // 3. Nothing has a velocity, so the change comes from the rotation alone.
  EXPECT_GE(log(bar)->count("enter:inCorner"), 1);
  EXPECT_GE(log(bar)->count("exit:onBar"), 1);
}

}  // namespace
