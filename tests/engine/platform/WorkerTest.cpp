/*
 * Checks that a job runs on a thread other than the caller's, and that both wait() and destruction
 * block until it has finished.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/Worker.h"

namespace {

TEST(Worker, RunsTheJobAwayFromTheCallerAndReportsDone) {
  std::atomic<bool> release{false};
  // A plain variable is enough, as it is read only after wait() has returned.
  std::thread::id ranOn;
  eng::Worker w([&] {
    ranOn = std::this_thread::get_id();
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_FALSE(w.done()) << "the caller is not held up by the job";
  release = true;
  w.wait();
  EXPECT_TRUE(w.done());
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(Worker, DestructionWaitsForTheJob) {
  std::atomic<int> steps{0};
  {
    eng::Worker w([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      steps = 1;
    });
  }
  EXPECT_EQ(steps, 1);
}

}  // namespace
