#include "engine/platform/FramePacer.h"

namespace eng {

namespace {

// Frames spaced at less than this share of the interval are not held back by their presents.
constexpr double kFastShare = 0.8;

}  // namespace

void FramePacer::configure(double interval, bool vsyncClaimed) {
  if (interval < 0) interval = 0;
  if (interval == interval_ && vsyncClaimed == vsyncClaimed_) return;
  interval_ = interval;
  vsyncClaimed_ = vsyncClaimed;
  // Without a display to wait on, the pacer holds the rate from the first frame.
  selfPacing_ = interval_ > 0 && !vsyncClaimed_;
  started_ = false;
  lastEnd_ = 0;
  probeFrames_ = -1;
}

void FramePacer::probe(double now) {
  if (probeFrames_ < 0) {
    probeStart_ = now;
    probeFrames_ = 0;
    return;
  }
  if (++probeFrames_ < kProbeFrames) return;
  const double average = (now - probeStart_) / probeFrames_;
  if (average < kFastShare * interval_) {
    selfPacing_ = true;
    return;
  }
  // Presents kept the rate over this window; keep watching, a window at a time.
  probeStart_ = now;
  probeFrames_ = 0;
}

double FramePacer::frameReady(double now) {
  if (interval_ <= 0) return now;
  if (!selfPacing_) {
    probe(now);
    if (!selfPacing_) {
      lastEnd_ = now;
      return now;
    }
  }
  if (!started_) {
    if (!vsyncClaimed_) lastEnd_ = now;  // nothing was measured: start from this frame
    // The schedule starts from the frame before, so the frame that found the presents early is
    // not made a whole interval longer.
    started_ = true;
    next_ = lastEnd_;
  }
  next_ += interval_;
  // A frame more than one interval late does not earn a burst of short frames to catch up.
  if (now - next_ > interval_) next_ = now;
  return next_;
}

}  // namespace eng
