#include <vector>

#include "EngineFixture.h"

namespace {

struct Counter : eng::Behaviour {
  int ticks = 0, other = 0;
  std::vector<double> times;
  void Tick() {
    ++ticks;
    times.push_back(eng::Time::time());
  }
  void Other() { ++other; }
};

using TimedCalls = EngineFixture;

TEST_F(TimedCalls, FollowTheTimeScaleAndStandStillAtZero) {
  auto* c = spawn<Counter>();
  c->invoke(&Counter::Tick, 1.0);
  eng::Time::setTimeScale(0.5);
  runFor(0.45);  // 0.45 s of game time at half speed
  EXPECT_EQ(c->ticks, 0);
  eng::Time::setTimeScale(0);
  frames(600);  // ten real seconds of pause
  EXPECT_EQ(c->ticks, 0);
  eng::Time::setTimeScale(1);
  runFor(0.6);
  EXPECT_EQ(c->ticks, 1);
  EXPECT_NEAR(c->times[0], 1.0, kFrame + 1e-9);
}

TEST_F(TimedCalls, RepeatingCallHonoursFirstDelayAndInterval) {
  auto* c = spawn<Counter>();
  c->invokeRepeating(&Counter::Tick, 0.5, 0.25);
  runFor(1.51);
  // Due at 0.5, 0.75, 1.0, 1.25, 1.5.
  ASSERT_EQ(c->ticks, 5);
  EXPECT_NEAR(c->times[0], 0.5, kFrame + 1e-9);
  for (size_t i = 1; i < c->times.size(); ++i)
    EXPECT_NEAR(c->times[i] - c->times[i - 1], 0.25, kFrame + 1e-9);
}

TEST_F(TimedCalls, AnIntervalShorterThanAFrameRunsAsOftenAsItFellDue) {
  auto* c = spawn<Counter>();
  c->invokeRepeating(&Counter::Tick, 0.0, 0.01);
  runFor(1.0);
  EXPECT_NEAR(c->ticks, 100, 2);
}

// Summed frame times fall a hair short of round delays (6 x 1/60 < 0.1 in binary); a call and a wait
// must still come on the frame their delay ends, not one frame later.
TEST_F(TimedCalls, RoundDelaysEndOnTheirFrameAtSixtyFramesASecond) {
  auto* c = spawn<Counter>();
  c->invokeRepeating(&Counter::Tick, 0.1, 0.1);
  frames(5);
  EXPECT_EQ(c->ticks, 0);
  frames(1);
  EXPECT_EQ(c->ticks, 1);
  frames(60);
  EXPECT_EQ(c->ticks, 11);
}

TEST_F(TimedCalls, CancellingOneBehaviourLeavesAnothers) {
  auto* a = spawn<Counter>("a");
  auto* b = spawn<Counter>("b");
  a->invoke(&Counter::Tick, 0.2);
  a->invokeRepeating(&Counter::Other, 0.1, 0.1);
  b->invoke(&Counter::Tick, 0.2);
  a->cancelInvoke();
  EXPECT_FALSE(a->isInvoking());
  EXPECT_TRUE(b->isInvoking(&Counter::Tick));
  runFor(0.5);
  EXPECT_EQ(a->ticks + a->other, 0);
  EXPECT_EQ(b->ticks, 1);
}

TEST_F(TimedCalls, CancellingOneMethodLeavesTheOthers) {
  auto* c = spawn<Counter>();
  c->invoke(&Counter::Tick, 0.2);
  c->invoke(&Counter::Other, 0.2);
  c->cancelInvoke(&Counter::Tick);
  EXPECT_FALSE(c->isInvoking(&Counter::Tick));
  EXPECT_TRUE(c->isInvoking(&Counter::Other));
  runFor(0.5);
  EXPECT_EQ(c->ticks, 0);
  EXPECT_EQ(c->other, 1);
}

struct SelfRescheduler : eng::Behaviour {
  int steps = 0;
  // A walk cycle written as a call that schedules its own next step.
  void Step() {
    ++steps;
    if (steps < 4) invoke(&SelfRescheduler::Step, 0.1);
  }
};

TEST_F(TimedCalls, ACallMayRescheduleItselfAndDiesWithItsEntity) {
  auto* s = spawn<SelfRescheduler>();
  s->invoke(&SelfRescheduler::Step, 0.1);
  runFor(1.0);
  EXPECT_EQ(s->steps, 4);

  auto* c = spawn<Counter>("doomed");
  c->invoke(&Counter::Tick, 0.1);
  scene().destroy(&c->entity());
  frames(1);
  EXPECT_EQ(scene().scheduler().size(), 0u);
  runFor(0.3);  // nothing runs on the freed behaviour (the sanitizer build would see it)
}

}  // namespace
