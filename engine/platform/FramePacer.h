#pragma once

namespace eng {

// Decides when the desktop driver presents a drawn frame. The display's word is not trusted: SDL's
// software renderer says its presents wait for the display when they do not, so while frames come
// round clearly faster than the wanted interval the pacer has the driver sleep to the frame's time
// before presenting it (so a frame that took longer to draw does not show later). Presents that
// really wait are left alone, since sleeping on top of them would make a frame miss its vertical
// blank now and then.
// Times are seconds of one monotonic clock; pure arithmetic, so it runs the same anywhere.
class FramePacer {
 public:
  // Frames measured before deciding whether claimed presents really wait.
  static constexpr int kProbeFrames = 30;

  // `interval`: seconds a frame should last, 0 or less: as fast as it goes. `vsyncClaimed`: the
  // renderer says its presents wait for the display. A change starts the measuring again.
  void configure(double interval, bool vsyncClaimed);
  // The frame is drawn at `now` and waits for its present. Returns the time to present it at; a
  // time not after `now` means: at once.
  double frameReady(double now);

  // True once the pacer sleeps between frames itself.
  bool selfPacing() const { return selfPacing_; }
  double interval() const { return interval_; }

 private:
  double interval_ = 0;
  bool vsyncClaimed_ = false;
  bool selfPacing_ = false;
  bool started_ = false;
  double next_ = 0;        // the present time given out last
  double lastEnd_ = 0;     // the last frame measured before self-pacing began
  double probeStart_ = 0;  // the frame that opened the measuring window
  int probeFrames_ = -1;   // frames in the window so far; -1: no window open yet

  void probe(double now);
};

}  // namespace eng
