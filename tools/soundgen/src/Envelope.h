#pragma once

namespace df::soundgen {

// Attack, decay, sustain, release; times in seconds. Decay and release fall along a square
// curve, fast then lingering, as struck and plucked things do.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    // Level at t seconds after note-on, for a note let go at `held` seconds.
    double Level(double t, double held) const;
    // When a note let go at `held` has faded to nothing.
    double End(double held) const { return held + release; }

  private:
    double HeldLevel(double t) const;
};

}  // namespace df::soundgen
