/*
 * Tests the scene's handling of entities and components, along with the dispatcher and the random
 * source. Lifecycle writes each callback into a journal shared by the whole file, and the tests
 * compare that journal with the expected order. The Scenes fixture clears it, adds a "mover"
 * template and a second scene, and then lets the base fixture load the empty scene. Destruction
 * and scene switches are deferred, so those tests step frames between the request and the check.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace {

std::vector<std::string> journal;

struct Lifecycle : eng::Behaviour {
  int speed = 0;
  // Stays -1 if Awake did not run, which tells that case apart from a speed of 0.
  int speedAtAwake = -1;
  void Awake() override {
    speedAtAwake = speed;
    journal.push_back("awake");
  }
  void OnEnable() override { journal.push_back("enable"); }
  void Start() override { journal.push_back("start"); }
  void Update() override {
    // Consecutive updates collapse into one entry, so the expected journal does not depend on how
    // many frames ran.
    if (journal.empty() || journal.back() != "update") journal.push_back("update");
  }
  void OnDisable() override { journal.push_back("disable"); }
  void OnDestroy() override { journal.push_back("destroy"); }
};

// Kept outside the component, because SceneSwitcher goes away with the old scene before the test
// reads the name.
std::string seenAfterRequest;

struct SceneSwitcher : eng::Behaviour {
  void Update() override {
    eng::Engine::current()->loadScene("other");
    // Statements after the request still run against the old scene.
    seenAfterRequest = scene().name();
  }
};

class Scenes : public EngineFixture {
 protected:
  void SetUp() override {
    journal.clear();
    engine.templates().add("mover", [](eng::Scene& s) {
      eng::Entity* e = s.createEntity("mover");
      e->tag = "Enemy";
      // The speed is assigned after addComponent returns, so Awake can see 7 only if it is held
      // back until the template has finished.
      e->addComponent<Lifecycle>()->speed = 7;
      eng::Entity* child = s.createEntity("feet", e);
      child->setLocalPosition({0, -0.5f, 0});
      return e;
    });
    engine.registerScene("other", [](eng::Scene& s) { s.createEntity("marker"); });
    EngineFixture::SetUp();
  }
};

TEST_F(Scenes, TemplateFieldsAreSetBeforeAwakeAndStartPrecedesUpdate) {
  eng::Entity* e = scene().instantiate("mover", {3, 4, 0});
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->getComponent<Lifecycle>()->speedAtAwake, 7);
  EXPECT_EQ(e->position(), (eng::Vec3{3, 4, 0}));
  // The child's local offset is added to the parent's position: 4 - 0.5 = 3.5.
  EXPECT_EQ(e->findChild("feet")->position(), (eng::Vec3{3, 3.5f, 0}));
  frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"awake", "enable", "start", "update"}));
  EXPECT_EQ(scene().findWithTag("Enemy"), e);
  EXPECT_EQ(scene().instantiate("no-such-template", {}), nullptr);
}

TEST_F(Scenes, DestroyHappensAtTheEndOfTheFrameAndRefsReadEmpty) {
  eng::Entity* e = scene().instantiate("mover", {});
  // The refs are taken while the entity is alive; the raw pointer e must not be followed once the
  // frame has ended.
  eng::Ref<eng::Entity> ref(e);
  eng::Ref<eng::Entity> childRef(e->findChild("feet"));
  eng::Ref<Lifecycle> compRef(e->getComponent<Lifecycle>());
  frames(1);
  scene().destroy(e);
  EXPECT_TRUE(ref);  // still there until the frame ends
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(scene().find("mover"), nullptr);
  EXPECT_EQ(journal.back(), "destroy");
}

TEST_F(Scenes, DelayedDestroyWaitsScaledTime) {
  eng::Entity* e = scene().instantiate("mover", {});
  eng::Ref<eng::Entity> ref(e);
  scene().destroy(e, 1.2);
  runFor(1.1);
  EXPECT_TRUE(ref);
  // 1.1 + 0.15 = 1.25 s, just past the 1.2 s delay.
  runFor(0.15);
  EXPECT_FALSE(ref);
}

TEST_F(Scenes, SwitchRequestedInAHandlerHappensAfterItReturns) {
  eng::Ref<eng::Entity> old(scene().createEntity("old"));
  seenAfterRequest.clear();
  spawn<SceneSwitcher>();
  frames(1);
  EXPECT_EQ(seenAfterRequest, "empty");
  EXPECT_FALSE(old);
  EXPECT_EQ(scene().name(), "other");
  EXPECT_NE(scene().find("marker"), nullptr);
}

TEST_F(Scenes, DeactivationDisablesChildrenAndReactivationEnables) {
  eng::Entity* parent = scene().createEntity("p");
  eng::Entity* child = scene().createEntity("c", parent);
  child->addComponent<Lifecycle>();
  scene().awaken(parent);
  // Drops the "awake" and "enable" entries that awaken produced, leaving those of the two
  // setActive calls.
  journal.clear();
  parent->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // A lookup by name passes over inactive entities, including those switched off through a parent.
  EXPECT_EQ(scene().find("c"), nullptr);
  parent->setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"disable", "enable"}));
}

TEST_F(Scenes, MirroredParentMirrorsChildPositions) {
  eng::Entity* parent = scene().createEntity("p");
  eng::Entity* child = scene().createEntity("c", parent);
  parent->setPosition({10, 0, 0});
  child->setLocalPosition({1, 2, 0});
  parent->setLocalRotation({0, 180, 0});
  // Half a turn about y sends the child's local x from 1 to -1, giving 10 - 1 = 9, and leaves y
  // alone.
  EXPECT_NEAR(child->position().x, 9, 1e-5);
  EXPECT_NEAR(child->position().y, 2, 1e-5);
  // Detaching keeps the world position, so the local one has to be recomputed.
  child->setParent(nullptr);
  EXPECT_NEAR(child->position().x, 9, 1e-5);
}

TEST(Dispatcher, ActionsPostedFromOtherThreadsRunOnTheDrainingThread) {
  auto& d = eng::Dispatcher::main();
  // Empties what earlier code may have queued on the shared dispatcher, so that the count of 400
  // below is exact.
  d.drain();
  std::atomic<int> posted{0};
  // A plain int is enough, since the actions run on the draining thread alone.
  int ran = 0;
  const auto mainId = std::this_thread::get_id();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) {
        d.post([&] {
          EXPECT_EQ(std::this_thread::get_id(), mainId);
          ++ran;
        });
        ++posted;
      }
    });
  // All posts are finished before the drain, so one drain must find 4 x 100 actions.
  for (auto& t : threads) t.join();
  EXPECT_EQ(d.drain(), 400);
  EXPECT_EQ(ran, 400);
}

TEST(RandomSource, SameSeedSameSequenceAndRangesHold) {
  eng::Random::seed(42);
  std::vector<double> a;
  for (int i = 0; i < 5; ++i) a.push_back(eng::Random::value());
  eng::Random::seed(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(eng::Random::value(), a[i]);
  for (int i = 0; i < 1000; ++i) {
    const int r = eng::Random::rangeInt(0, 3);
    EXPECT_GE(r, 0);
    // The upper bound is exclusive; an empty range such as 5 to 5 yields its lower bound.
    EXPECT_LT(r, 3);
  }
  EXPECT_EQ(eng::Random::rangeInt(5, 5), 5);
}

}  // namespace
