#pragma once

#include "Clip.h"

namespace df::soundgen {

// The last touch before a clip is written: its level, and for one-shots its ends.
class Mastering {
  public:
    static constexpr double kFadeInSeconds = 0.002;
    static constexpr double kFadeOutSeconds = 0.01;
    // A one-shot ends where it has fallen this far below its peak.
    static constexpr double kTrimBelowPeakDb = -60.0;
    // The limiter leaves everything below this share of full scale untouched.
    static constexpr double kLimiterKnee = 0.6;

    // Trims the silent end, fades both ends so they cannot click and sets the peak.
    static void OneShot(Clip& clip, double peakDbfs);
    // Only the level changes, so the seam stays as it was made.
    static void Loop(Clip& clip, double peakDbfs);
    // Drives the tune into the soft limiter until it averages `rmsDbfs` with its peak at
    // `peakDbfs`, so every tune plays about as loud as the others. A tune already louder
    // than that on its own is only peak-normalised.
    static void Tune(Clip& clip, double rmsDbfs, double peakDbfs);
};

}  // namespace df::soundgen
