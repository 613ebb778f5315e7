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
    // The limiter leaves everything below this share of the ceiling untouched.
    static constexpr double kLimiterKnee = 0.6;
    // The most the limiter may be driven past plain gain: twelve decibels.
    static constexpr double kMaxDrive = 4.0;
    // Close enough to the loudness asked for; far finer than anyone hears.
    static constexpr double kLoudnessTolerance = 0.05;

    // Trims the silent end, fades both ends so they cannot click and sets the peak.
    static void OneShot(Clip& clip, double peakDbfs);
    // Only the level changes, so the seam stays as it was made.
    static void Loop(Clip& clip, double peakDbfs);
    // Brings the tune to `lufs` integrated loudness. Where plain gain would lift its peak past
    // `ceilingDbfs`, a soft limiter bends the loudest moments under the ceiling instead,
    // driven just hard enough that the bent tune still measures `lufs`. The limiter works
    // sample by sample, so a loop's seam stays as it was made.
    static void Tune(Clip& clip, double lufs, double ceilingDbfs);
};

}  // namespace df::soundgen
