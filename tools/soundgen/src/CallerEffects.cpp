#include "CallerEffects.h"

#include "Tone.h"

namespace df::soundgen {

namespace {
using W = Waveform;
using F = FilterMode;
constexpr double kWhite = Clip::kSampleRate;

// A goat horn blown twice, low then a fourth up: the call that brings the minions.
Clip CallerHorn() {
    Clip clip(1);
    const double notes[] = {196.0, 261.6};
    for (int i = 0; i < 2; ++i) {
        Tone{.wave = W::Saw,
             .freq = notes[i],
             .freqEnd = notes[i] * 1.02,
             .vibratoDepth = 0.4,
             .vibratoRate = 6.0,
             .length = 0.28,
             .envelope = {0.04, 0.08, 0.7, 0.1},
             .filter = F::LowPass,
             .cutoff = 1400.0,
             .gain = 0.8,
             .at = i * 0.3}
            .Render(clip);
    }
    return clip;
}

// A short nasal yelp, higher than the common enemy hurt.
Clip CallerHurt() {
    Clip clip(1);
    Tone{.wave = W::Square,
         .duty = 0.2,
         .freq = 720.0,
         .freqEnd = 430.0,
         .length = 0.12,
         .envelope = {0.002, 0.05, 0.4, 0.05},
         .filter = F::LowPass,
         .cutoff = 3000.0}
        .Render(clip);
    return clip;
}

// The horn dying away in a falling groan, with a thud as it drops.
Clip CallerDie() {
    Clip clip(1);
    Tone{.wave = W::Saw,
         .freq = 240.0,
         .freqEnd = 90.0,
         .vibratoDepth = 0.8,
         .vibratoRate = 7.0,
         .length = 0.45,
         .envelope = {0.01, 0.15, 0.5, 0.2},
         .filter = F::LowPass,
         .cutoff = 1100.0,
         .gain = 0.8}
        .Render(clip);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.08,
         .envelope = {0.001, 0.06, 0.0, 0.02},
         .filter = F::LowPass,
         .cutoff = 600.0,
         .gain = 0.6,
         .at = 0.4,
         .seed = 11}
        .Render(clip);
    return clip;
}

}  // namespace

std::vector<Effect> CallerEffects::All() {
    return {
        {"caller_horn", false, CallerHorn},
        {"caller_hurt", false, CallerHurt},
        {"caller_die", false, CallerDie},
    };
}

}  // namespace df::soundgen
