#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/FramePacer.h"

namespace {

// A desktop loop on a simulated clock: each frame is drawn in `work` seconds, then the driver
// sleeps until the time the pacer gives and presents; a display that really waits holds the
// present to its next vertical blank. Returns the times the frames were shown at.
struct SimulatedLoop {
  double work = 0.002;
  double blankPeriod = 0;       // 0: presents return at once
  std::vector<double> hitches;  // extra work in the frame of that index, seconds

  std::vector<double> run(eng::FramePacer& pacer, int frames) const {
    std::vector<double> shown;
    double t = 0;
    for (int i = 0; i < frames; ++i) {
      t += work + (i < static_cast<int>(hitches.size()) ? hitches[static_cast<size_t>(i)] : 0.0);
      t = std::max(t, pacer.frameReady(t));
      if (blankPeriod > 0) t = std::ceil(t / blankPeriod - 1e-9) * blankPeriod;
      shown.push_back(t);
    }
    return shown;
  }
};

double meanInterval(const std::vector<double>& starts, size_t from) {
  return (starts.back() - starts[from]) / static_cast<double>(starts.size() - 1 - from);
}

double longestInterval(const std::vector<double>& starts, size_t from) {
  double longest = 0;
  for (size_t i = from + 1; i < starts.size(); ++i) longest = std::max(longest, starts[i] - starts[i - 1]);
  return longest;
}

TEST(FramePacer, AClaimedVsyncThatDoesNotWaitIsPacedToTheDisplayRate) {
  eng::FramePacer pacer;
  pacer.configure(1.0 / 60, true);
  SimulatedLoop loop;  // presents come back at once, as with SDL's software renderer
  const auto starts = loop.run(pacer, 600);
  EXPECT_TRUE(pacer.selfPacing());
  // After the measuring window every frame lasts one interval, none longer, the first included.
  const size_t settled = eng::FramePacer::kProbeFrames;
  EXPECT_NEAR(meanInterval(starts, settled), 1.0 / 60, 1e-6);
  EXPECT_NEAR(longestInterval(starts, settled), 1.0 / 60, 1e-6);
  // The measuring window is short: the first second has no more than 45 extra frames.
  const auto firstSecond = std::count_if(starts.begin(), starts.end(), [](double s) { return s < 1.0; });
  EXPECT_LE(firstSecond, 60 + 45);
}

TEST(FramePacer, PresentsThatReallyWaitAreNeverSleptOn) {
  // Sleeping on top of a real vsync of a display a little faster than 60 Hz would now and then
  // make a frame miss its blank and last two periods.
  for (double hz : {60.0, 60.3, 59.9}) {
    eng::FramePacer pacer;
    pacer.configure(1.0 / 60, true);
    SimulatedLoop loop;
    loop.blankPeriod = 1.0 / hz;
    const auto starts = loop.run(pacer, 1200);
    EXPECT_FALSE(pacer.selfPacing()) << hz << " Hz";
    EXPECT_NEAR(longestInterval(starts, 0), 1.0 / hz, 1e-6) << hz << " Hz";
  }
}

TEST(FramePacer, ALowerTargetThanTheDisplayIsHeldOnTopOfARealVsync) {
  eng::FramePacer pacer;
  pacer.configure(1.0 / 30, true);
  SimulatedLoop loop;
  loop.blankPeriod = 1.0 / 60;
  const auto starts = loop.run(pacer, 300);
  EXPECT_TRUE(pacer.selfPacing());
  EXPECT_NEAR(meanInterval(starts, eng::FramePacer::kProbeFrames + 2), 1.0 / 30, 1e-6);
}

TEST(FramePacer, WithoutVsyncTheTargetRateHoldsFromTheFirstFrameAndZeroRunsFlatOut) {
  eng::FramePacer paced;
  paced.configure(1.0 / 60, false);
  SimulatedLoop loop;
  const auto starts = loop.run(paced, 120);
  // The schedule is anchored at the end of the first frame.
  EXPECT_NEAR(starts[2] - starts[1], 1.0 / 60, 1e-9);
  EXPECT_NEAR(meanInterval(starts, 1), 1.0 / 60, 1e-6);

  eng::FramePacer flat;
  flat.configure(0, false);
  const auto fast = loop.run(flat, 120);
  EXPECT_NEAR(meanInterval(fast, 0), loop.work, 1e-9);
  EXPECT_FALSE(flat.selfPacing());
}

TEST(FramePacer, ALongFrameIsNotMadeUpWithABurstOfShortOnes) {
  eng::FramePacer pacer;
  pacer.configure(1.0 / 60, false);
  SimulatedLoop loop;
  loop.hitches.assign(60, 0.0);
  loop.hitches[40] = 0.25;  // a quarter-second stall, as when a window is dragged
  const auto starts = loop.run(pacer, 100);
  for (size_t i = 42; i < starts.size(); ++i)
    EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60, 1e-9) << "frame " << i;
}

TEST(FramePacer, FramesThatTakeLongerToDrawAreStillShownOnTime) {
  // Drawing time swings between 2 and 11 ms (physics steps fall on some frames only): the
  // frames are still shown one interval apart, as they would be with a display that waits.
  for (bool vsyncClaimed : {false, true}) {
    eng::FramePacer pacer;
    pacer.configure(1.0 / 60, vsyncClaimed);
    SimulatedLoop loop;
    loop.hitches.assign(300, 0.0);
    for (size_t i = 0; i < loop.hitches.size(); i += 3) loop.hitches[i] = 0.009;
    const auto shown = loop.run(pacer, 300);
    const size_t settled = eng::FramePacer::kProbeFrames + 2;
    EXPECT_NEAR(longestInterval(shown, settled), 1.0 / 60, 1e-9) << "vsync claimed: " << vsyncClaimed;
  }
}

TEST(FramePacer, AFrameALittleLateIsMadeUpSoTheRateHolds) {
  eng::FramePacer pacer;
  pacer.configure(1.0 / 60, false);
  SimulatedLoop loop;
  loop.hitches.assign(120, 0.0);
  for (size_t i = 10; i < 120; i += 10) loop.hitches[i] = 0.016;  // every tenth frame runs over
  const auto starts = loop.run(pacer, 122);
  EXPECT_NEAR(starts[121] - starts[1], 120.0 / 60, 1e-6);
}

TEST(FramePacer, ChangingTheRateMeasuresAgain) {
  eng::FramePacer pacer;
  pacer.configure(1.0 / 60, true);
  SimulatedLoop loop;
  loop.run(pacer, 100);
  ASSERT_TRUE(pacer.selfPacing());
  pacer.configure(1.0 / 60, true);  // the same values: nothing changes
  EXPECT_TRUE(pacer.selfPacing());
  pacer.configure(1.0 / 120, true);
  EXPECT_FALSE(pacer.selfPacing()) << "a new rate is measured before the pacer sleeps on it";
}

}  // namespace
