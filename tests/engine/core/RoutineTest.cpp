/*
 * Tests coroutines that a behaviour starts and the scene then resumes frame by frame. Walker's
 * routines append a word to its log around each wait, so the log shows how far a routine got and
 * in which order. The tests step the engine by hand, change the time scale or the owner's state,
 * and compare the log.
 */
#include <vector>

#include "EngineFixture.h"

namespace {

struct Walker : eng::Behaviour {
  std::vector<std::string> log;
  eng::Routine Scaled() {
    log.push_back("start");
    co_await eng::wait(0.5);
    log.push_back("half");
    co_await eng::wait(0.5);
    log.push_back("end");
  }
  eng::Routine Real() {
    co_await eng::waitRealtime(0.5);
    log.push_back("real");
  }
  eng::Routine Inner() {
    log.push_back("inner");
    co_await eng::wait(0.2);
    log.push_back("inner-done");
  }
  eng::Routine Outer() {
    co_await Inner();
    log.push_back("outer-done");
  }
  bool flag = false;
  eng::Routine Until() {
    co_await eng::waitUntil([this] { return flag; });
    log.push_back("flag");
    co_await eng::nextFrame();
    log.push_back("next");
  }
};

using Routines = EngineFixture;

TEST_F(Routines, RunAtOnceToTheFirstWaitThenOnScaledTime) {
  auto* w = spawn<Walker>();
  w->startRoutine(w->Scaled());
  EXPECT_EQ(w->log, std::vector<std::string>{"start"});
  eng::Time::setTimeScale(0);
  // 120 frames are two real seconds, four times the wait, yet scaled time has not moved.
  frames(120);
  EXPECT_EQ(w->log.size(), 1u);
  eng::Time::setTimeScale(1);
  runFor(0.52);
  EXPECT_EQ(w->log.size(), 2u);
  runFor(0.5);
  EXPECT_EQ(w->log.back(), "end");
}

TEST_F(Routines, RealTimeWaitsRunDuringThePause) {
  auto* w = spawn<Walker>();
  eng::Time::setTimeScale(0);
  w->startRoutine(w->Real());
  // 29 frames are 0.483 s and 31 are 0.517 s, so the half second ends between the two checks.
  frames(29);
  EXPECT_TRUE(w->log.empty());
  frames(2);
  EXPECT_EQ(w->log, std::vector<std::string>{"real"});
}

TEST_F(Routines, AwaitedRoutineRunsToItsEndFirst) {
  auto* w = spawn<Walker>();
  w->startRoutine(w->Outer());
  EXPECT_EQ(w->log, std::vector<std::string>{"inner"});
  runFor(0.25);
  EXPECT_EQ(w->log, (std::vector<std::string>{"inner", "inner-done", "outer-done"}));
}

TEST_F(Routines, WaitUntilAndNextFrame) {
  auto* w = spawn<Walker>();
  w->startRoutine(w->Until());
  frames(5);
  EXPECT_TRUE(w->log.empty());
  w->flag = true;
  frames(1);
  // The flag wait and the nextFrame wait must not both finish in this one frame.
  EXPECT_EQ(w->log, std::vector<std::string>{"flag"});
  frames(1);
  EXPECT_EQ(w->log.back(), "next");
}

TEST_F(Routines, EndWithTheirOwnerAndWhenStopped) {
  auto* a = spawn<Walker>("a");
  auto* b = spawn<Walker>("b");
  a->startRoutine(a->Scaled());
  const int id = b->startRoutine(b->Scaled());
  b->stopRoutine(id);
  scene().destroy(&a->entity());
  // Destruction is carried out at the end of a frame, so one must pass before the routine count
  // can drop to zero.
  frames(1);
  EXPECT_EQ(scene().routines().size(), 0u);
  runFor(1.2);
  EXPECT_EQ(b->log, std::vector<std::string>{"start"});
}

TEST_F(Routines, EndWhenTheirEntityIsDeactivated) {
  auto* w = spawn<Walker>();
  w->startRoutine(w->Scaled());
  w->entity().setActive(false);
  runFor(0.6);
  w->entity().setActive(true);
  // Reactivating must not revive the routine: a further second would have been enough to log
  // "half".
  runFor(1.0);
  EXPECT_EQ(w->log, std::vector<std::string>{"start"});
}

}  // namespace
