/*
 * Tests the tween manager: easing curves, paths, delays, loops, callbacks, stopping and time
 * scale. Tweens are created through scene().tweens() and configured by chained calls, then advance
 * as the fixture steps frames. Checks are placed a little before and a little after an expected
 * end, because time moves in steps of 1/60 s. Callbacks capture locals by reference, so those
 * locals have to outlive the frames that run the tween.
 */
#include <cmath>

#include "EngineFixture.h"
#include "engine/core/Colorable.h"
#include "engine/core/Easing.h"

namespace {

// Gives the colour tweens something to write to and lets a test read the result directly.
struct Paint : eng::Component, eng::Colorable {
  eng::Color c;
  eng::Color color() const override { return c; }
  void setColor(eng::Color v) override { c = v; }
};

class Tweens : public EngineFixture {
 protected:
  eng::Entity* make() {
    eng::Entity* e = scene().createEntity("t");
    e->addComponent<Paint>();
    scene().awaken(e);
    return e;
  }
};

TEST_F(Tweens, EveryEasingReachesItsTargetAtItsEndTime) {
  // Walks the enumerators by number, so Ease values must run from 0 without gaps and Count must
  // stay last.
  for (int i = 0; i < static_cast<int>(eng::Ease::Count); ++i) {
    const auto ease = static_cast<eng::Ease>(i);
    EXPECT_FLOAT_EQ(eng::applyEase(ease, 0.0f), 0.0f) << eng::easeName(ease);
    EXPECT_FLOAT_EQ(eng::applyEase(ease, 1.0f), 1.0f) << eng::easeName(ease);
    // Also fails if two easings share a name, since a name can map back to only one of them.
    EXPECT_EQ(eng::easeFromName(eng::easeName(ease)), ease);
  }
  std::vector<eng::Entity*> es;
  std::vector<int> done(static_cast<int>(eng::Ease::Count), 0);
  for (int i = 0; i < static_cast<int>(eng::Ease::Count); ++i) {
    es.push_back(make());
    scene().tweens().move(es.back(), {10, 5, 0}, 0.5).ease(static_cast<eng::Ease>(i)).onComplete([&done, i] {
      done[i] = 1;
    });
  }
  runFor(0.45);
  for (int d : done) EXPECT_EQ(d, 0);
  // 0.45 + 0.06 = 0.51 s, just past the half second.
  runFor(0.06);
  for (int i = 0; i < static_cast<int>(eng::Ease::Count); ++i) {
    EXPECT_EQ(done[i], 1);
    // Compared exactly: the final step has to land on the target itself, not on a rounded
    // neighbour.
    EXPECT_EQ(es[i]->position(), (eng::Vec3{10, 5, 0})) << eng::easeName(static_cast<eng::Ease>(i));
  }
}

TEST_F(Tweens, APathPassesThroughItsPoints) {
  const std::vector<eng::Vec3> pts{{0, 0, 0}, {2, 3, 0}, {4, 0, 0}, {6, -2, 0}};
  for (size_t i = 0; i < pts.size(); ++i) {
    // Points are evenly spaced in t whatever their distance: four points lie at 0, 1/3, 2/3 and 1.
    const float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
    const eng::Vec3 p = eng::TweenManager::pathPoint(pts, t);
    EXPECT_NEAR(p.x, pts[i].x, 1e-4);
    EXPECT_NEAR(p.y, pts[i].y, 1e-4);
  }
  // Smooth, not a polyline: halfway along the first segment the curve is off the straight chord.
  const eng::Vec3 mid = eng::TweenManager::pathPoint(pts, 1.0f / 6.0f);
  // 1/6 is the middle of the first third, where the straight line from (0,0) to (2,3) has y = 1.5.
  EXPECT_GT(std::fabs(mid.y - 1.5f), 0.01f);

  eng::Entity* e = make();
  scene().tweens().movePath(e, pts, 0.9);
  runFor(0.3);  // one third: the second point
  EXPECT_NEAR(e->position().x, 2, 0.15);
  runFor(0.61);
  EXPECT_EQ(e->position(), pts.back());
}

TEST_F(Tweens, DelayAndLoopRestart) {
  eng::Entity* e = make();
  int completions = 0;
  // One loop means two runs. The delay is not repeated, so the whole takes 0.5 + 0.5 + 0.5 = 1.5
  // s.
  scene().tweens().moveX(e, 4, 0.5).delay(0.5).loop(1).onComplete([&] { ++completions; });
  runFor(0.5);
  EXPECT_NEAR(e->position().x, 0, 0.2);
  runFor(0.25);
  EXPECT_NEAR(e->position().x, 2, 0.25);
  runFor(0.26);  // first run ends, the loop starts over from the start value
  EXPECT_LT(e->position().x, 1.0);
  // Completion belongs to the end of the last run, not to the end of each.
  EXPECT_EQ(completions, 0);
  runFor(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(e->position().x, 4);
}

// The start call comes once, when the delay is over and the tween moves; not again on a loop, and
// a start that stops its own tween leaves the entity where it was.
TEST_F(Tweens, StartIsCalledOnceWhenTheDelayEnds) {
  eng::Entity* e = make();
  int starts = 0;
  float xAtStart = -1;
  scene().tweens().moveX(e, 4, 0.5).delay(0.5).loop(1).onStart([&] {
    ++starts;
    xAtStart = e->position().x;
  });
  runFor(0.45);
  EXPECT_EQ(starts, 0);
  runFor(0.1);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(xAtStart, 0);
  runFor(1.0);
  EXPECT_EQ(starts, 1);

  eng::Entity* f = make();
  // The callback removes the tween that is being stepped, so the manager must cope with its list
  // changing during a start call.
  scene().tweens().moveX(f, 4, 0.5).onStart([&] { scene().tweens().stopAll(f); });
  runFor(0.6);
  EXPECT_FLOAT_EQ(f->position().x, 0);
}

TEST_F(Tweens, StoppingOneChannelLeavesTheOthersRunning) {
  eng::Entity* e = make();
  bool moved = false;
  scene().tweens().move(e, {5, 0, 0}, 0.5).onComplete([&] { moved = true; });
  // Two seconds long and looping, so the tint is still in mid-change when it is stopped at 0.2 s.
  scene().tweens().tint(e, {1, 0, 0, 1}, 2.0).loop();
  runFor(0.2);
  // Channels are picked by name; the move on the same entity must still reach its end.
  scene().tweens().stop(e, "color");
  const eng::Color frozen = e->getComponent<Paint>()->c;
  runFor(0.4);
  EXPECT_TRUE(moved);
  EXPECT_EQ(e->position(), (eng::Vec3{5, 0, 0}));
  EXPECT_EQ(e->getComponent<Paint>()->c, frozen);

  scene().tweens().moveY(e, 3, 1);
  scene().tweens().fade(e, 0, 1);
  scene().tweens().stopAll(e);
  runFor(0.5);
  // No frame ran between starting and stopping, and stopAll leaves values where they are instead
  // of jumping to the end.
  EXPECT_FLOAT_EQ(e->position().y, 0);
  EXPECT_EQ(scene().tweens().size(), 0u);
}

TEST_F(Tweens, StandStillInThePauseUnlessUnscaled) {
  eng::Entity* a = make();
  eng::Entity* b = make();
  float value = 0;
  scene().tweens().moveX(a, 1, 0.5);
  scene().tweens().value(b, 0, 10, 0.5).unscaled().onUpdate([&](float v) { value = v; });
  eng::Time::setTimeScale(0);
  // 40 frames are 0.67 s of real time, enough for the unscaled half second.
  frames(40);
  EXPECT_FLOAT_EQ(a->position().x, 0);
  EXPECT_FLOAT_EQ(value, 10);
  // The scale is set through a static call, not on this test's engine, so it is put back.
  eng::Time::setTimeScale(1);
}

TEST_F(Tweens, ATweenOnADestroyedEntityEndsQuietly) {
  eng::Entity* e = make();
  bool completed = false;
  scene().tweens().move(e, {1, 1, 0}, 0.5).onComplete([&] { completed = true; });
  scene().destroy(e);
  runFor(1.0);
  EXPECT_FALSE(completed);
  // The tween must be dropped as well, not merely skip its callback.
  EXPECT_EQ(scene().tweens().size(), 0u);
}

}  // namespace
