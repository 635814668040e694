/*
 * Drives an animator by hand with advance(), or through engine frames, and reads the outcome from
 * the sprite renderer on the same entity. The clips run at 10 frames a second, so the time steps
 * in the tests are fractions or multiples of 0.1 s. Bool parameters choose clips through states,
 * and playback follows the engine's time scale unless told otherwise.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// An animated entity over the test atlas (no renderer needed: only sprite choices are checked).
class AnimatorTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::SpriteRenderer* sr = nullptr;
  eng::SpriteAnimator* anim = nullptr;

  void SetUp() override {
    eng::SpriteAtlas::instance().clear();
    ASSERT_TRUE(eng::SpriteAtlas::instance().load(HOPLANDS_TEST_DATA "/render"));
    engine.registerScene("s", [](eng::Scene&) {});
    engine.loadSceneNow("s");
    eng::Entity* e = engine.scene()->createEntity("hero");
    sr = e->addComponent<eng::SpriteRenderer>();
    anim = e->addComponent<eng::SpriteAnimator>();
    anim->addClipFromAtlas("blink", "anim", 10, true);  // anim_0, anim_1
    anim->addClip("once", {"red", "green", "arrow"}, 10, false);
    anim->addClip("still", {"green"}, 10, true);
    engine.scene()->awaken(e);
  }
  std::string shown() const { return sr->sprite() ? sr->sprite()->name : "(none)"; }
};

TEST_F(AnimatorTest, LoopingClipCyclesAtItsFrameRate) {
  anim->play("blink");
  EXPECT_EQ(shown(), "anim_0");
  const char* expected[] = {"anim_0", "anim_0", "anim_1", "anim_1", "anim_0", "anim_0"};
  // The check comes before the step, so the six entries are the sprites at 0, 0.05, 0.1, 0.15, 0.2
  // and 0.25 s.
  for (const char* want : expected) {
    EXPECT_EQ(shown(), want);
    anim->advance(0.05);
  }
  // The loop leaves the clip at 0.3 s, on anim_1; 0.05 s at speed 2 adds 0.1 s and wraps it to
  // anim_0.
  anim->speed = 2;
  anim->advance(0.05);  // a full frame at double speed
  EXPECT_EQ(shown(), "anim_0");
}

TEST_F(AnimatorTest, ClipThatDoesNotLoopStopsOnItsLastFrameAndReportsOnce) {
  int calls = 0;
  anim->onClipFinished = [&](const std::string& clip) {
    EXPECT_EQ(clip, "once");
    ++calls;
  };
  anim->play("once");
  // Three frames last 0.3 s: 0.25 s is inside the third, and 0.1 s more passes the end.
  anim->advance(0.25);
  EXPECT_EQ(shown(), "arrow");
  EXPECT_FALSE(anim->finished()) << "the last frame has not had its time yet";
  anim->advance(0.1);
  EXPECT_TRUE(anim->finished());
  anim->advance(1.0);
  EXPECT_EQ(shown(), "arrow");
  EXPECT_EQ(calls, 1);
  anim->play("once");
  EXPECT_EQ(shown(), "arrow") << "playing the current clip again does not restart it";
  anim->play("once", true);
  EXPECT_EQ(shown(), "red");
  EXPECT_FALSE(anim->finished());
}

TEST_F(AnimatorTest, BoolParametersPickTheFirstMatchingState) {
  anim->addState("once", {{"hurt", true}});
  anim->addState("blink", {{"hurt", false}, {"moving", true}});
  // A state without conditions matches whatever the parameters are, so it has to be added last as
  // the fallback. A parameter that was never set counts as false.
  anim->addState("still", {});
  EXPECT_EQ(anim->current(), "still");
  anim->setBool("moving", true);
  EXPECT_EQ(anim->current(), "blink");
  EXPECT_TRUE(anim->getBool("moving"));
  anim->setBool("hurt", true);
  // The switch needs no advance(), and the new clip starts on its first frame.
  EXPECT_EQ(anim->current(), "once");
  EXPECT_EQ(shown(), "red");
  anim->setBool("hurt", false);
  EXPECT_EQ(anim->current(), "blink");
  EXPECT_FALSE(anim->getBool("never set"));
}

TEST_F(AnimatorTest, FramesFollowScaledTimeAndStandStillInThePause) {
  anim->play("blink");
  engine.frame(0.1);
  EXPECT_EQ(shown(), "anim_1");
  eng::Time::setTimeScale(0);
  engine.frame(0.1);
  engine.frame(0.1);
  EXPECT_EQ(shown(), "anim_1");
  anim->unscaledTime = true;
  engine.frame(0.1);
  EXPECT_EQ(shown(), "anim_0");
  // The time scale is static and outlives this test's engine, so it is put back for the tests that
  // follow.
  eng::Time::setTimeScale(1);
}

TEST_F(AnimatorTest, UnknownClipsAndMissingFramesAreSkipped) {
  anim->play("blink");
  anim->play("no such clip");
  EXPECT_EQ(anim->current(), "blink");
  anim->addClip("broken", {"missing_a", "anim_1", "missing_b"}, 10, true);
  anim->play("broken");
  EXPECT_EQ(shown(), "anim_1");
  anim->advance(0.35);
  EXPECT_EQ(shown(), "anim_1");
}

}  // namespace
