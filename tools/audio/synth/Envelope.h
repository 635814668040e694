#pragma once

namespace synth {

// Attack-decay-sustain-release amplitude envelope. Attack is linear; decay and release fall on a
// squared curve, quick at first and landing softly, which keeps note ends free of clicks.
struct Envelope {
  double attack = 0.002;
  double decay = 0.05;
  double sustain = 0.7;  // level held between decay and release
  double hold = 0.1;     // effects only: time at the sustain level before the release
  double release = 0.1;

  // Level at time t (seconds from the start) of a sound released at releaseAt.
  double level(double t, double releaseAt) const;
  // Level at t while still held (no release yet).
  double heldLevel(double t) const;
  // Length of an effect voice: attack + decay + hold + release.
  double effectLength() const { return attack + decay + hold + release; }
};

}  // namespace synth
