#include <algorithm>
#include <vector>

#include "tests/game/player/PlayerFixture.h"

namespace {

// Height above the take-off and vertical speed after every physics step of a jump.
struct Sample {
  float height, vy;
};

// Records every physics step: runs after the world's step.
class StepProbe : public eng::SceneSystem {
 public:
  explicit StepProbe(std::function<void()> f) : f_(std::move(f)) {}
  void fixedStep(double) override { f_(); }

 private:
  std::function<void()> f_;
};

class PlayerJump : public PlayerFixture {
 protected:
  std::vector<Sample> samples;
  float groundY = 0;

  void startRecording() {
    settle();
    groundY = pos().y;
    scene().addSystem<StepProbe>([this] { samples.push_back({pos().y - groundY, body().velocity().y}); });
  }
  float apex() const {
    float a = 0;
    for (auto& s : samples) a = std::max(a, s.height);
    return a;
  }
  // Jump with the key held for `holdFrames` frames (then released), until the player lands again.
  void jump(int holdFrames) {
    press(SDL_SCANCODE_SPACE);
    frames(holdFrames);
    release(SDL_SCANCODE_SPACE);
    frames(1);
    until([&] { return player().feetContact > 0 && body().velocity().y == 0; }, 300);
  }
};

TEST_F(PlayerJump, HeldJumpClimbsAtJumpSpeedToFivePointOneAndThenArcs) {
  start();
  startRecording();
  jump(120);
  ASSERT_GT(samples.size(), 20u);
  // Climbing: every step below the limit keeps close to the jump speed (the boost restores it
  // every frame; one step of gravity and drag in between).
  size_t i = 0;
  while (i < samples.size() && samples[i].vy <= 0) ++i;  // steps before the take-off frame
  for (; i < samples.size() && samples[i].height < 5.1f - 0.5f; ++i)
    EXPECT_GT(samples[i].vy, 16.0f) << "step " << i << " at height " << samples[i].height;
  // Past the limit the speed only falls: no boost any more, the arc is gravity's.
  size_t past = 0;
  while (past < samples.size() && samples[past].height < 5.1f + 0.5f) ++past;
  for (size_t k = past + 1; k < samples.size() && samples[k].height > 0.5f; ++k)
    EXPECT_LT(samples[k].vy, samples[k - 1].vy) << "step " << k;
  EXPECT_GT(apex(), 5.1f + 1.0f);
  EXPECT_LT(apex(), 8.0f);
  std::printf("held jump apex %.3f units\n", apex());
}

TEST_F(PlayerJump, TapGivesAShortHop) {
  start();
  startRecording();
  jump(1);
  EXPECT_GT(apex(), 1.0f);
  EXPECT_LT(apex(), 3.0f);
  std::printf("tap apex %.3f units\n", apex());
}

TEST_F(PlayerJump, ReleasingEarlyEndsTheBoostAtOnce) {
  start();
  startRecording();
  press(SDL_SCANCODE_SPACE);
  frames(8);
  release(SDL_SCANCODE_SPACE);
  const size_t released = samples.size();
  frames(1);
  EXPECT_FALSE(player().canIncreaseJump);
  until([&] { return player().feetContact > 0; }, 300);
  ASSERT_GT(samples.size(), released + 10);
  // From the step after the release on, the speed never goes back up.
  for (size_t k = released + 1; k < samples.size() && samples[k].height > 0.1f; ++k)
    EXPECT_LT(samples[k].vy, samples[k - 1].vy + 1e-4f) << k;
  EXPECT_LT(apex(), 5.1f);
}

TEST_F(PlayerJump, HeldJumpFromFlatGroundReachesABlockFourUnitsUp) {
  int headHits = 0;
  struct HeadProbe : eng::Behaviour {
    int* hits = nullptr;
    void OnTriggerEnter(eng::Collider& other) override {
      if (other.entity().tag == "PlayerHead") ++*hits;
    }
  };
  extraContent = [&](eng::Scene& s) {
    // A block with its underside 4 units above the ground, and a trigger just below it the way
    // bonus blocks have one.
    ground(s, {4, 4.5f}, {1, 1});
    eng::Entity* t = s.createEntity("BlockTrigger");
    t->setPosition({4, 3.95f, 0});
    auto* box = t->addComponent<eng::BoxCollider>();
    box->setSize({0.9f, 0.1f});
    box->setTrigger(true);
    t->addComponent<HeadProbe>()->hits = &headHits;
    s.awaken(t);
  };
  start();
  settle();
  press(SDL_SCANCODE_SPACE);
  frames(60);
  EXPECT_EQ(headHits, 1);
}

TEST_F(PlayerJump, NoJumpInTheAirAndNoneWhileGrowing) {
  start();
  settle();
  press(SDL_SCANCODE_SPACE);
  frames(5);
  release(SDL_SCANCODE_SPACE);
  frames(1);
  const float vy = body().velocity().y;
  tap(SDL_SCANCODE_SPACE);  // mid-air: no second jump
  EXPECT_LT(body().velocity().y, vy);
  until([&] { return player().feetContact > 0 && body().velocity().y == 0; });
  player().IncreaseLife();  // the flicker holds the body still
  tap(SDL_SCANCODE_SPACE);
  EXPECT_EQ(body().velocity().y, 0.0f);
}

}  // namespace
