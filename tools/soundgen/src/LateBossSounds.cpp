/*
 * Builds three boss effects, each by rendering a noise tone and a pitched tone into one clip. All
 * only lists the recipes by name; a clip is made when a caller runs an entry's render. Each noise
 * tone has a seed of its own.
 */
#include "LateBossSounds.h"

#include "Tone.h"

namespace df::soundgen {

namespace {
using W = Waveform;
using F = FilterMode;
// Shared by all the noise tones here and tied to the clip's sample rate, so it follows if that
// changes.
constexpr double kWhite = Clip::kSampleRate;

// A heavy rock leaving a stone hand: a grunt under a gritty scrape.
Clip RockThrow() {
    Clip clip(1);
    Tone{.wave = W::Square,
         .freq = 110.0,
         .freqEnd = 70.0,
         .length = 0.2,
         .envelope = {0.005, 0.12, 0.2, 0.06},
         .gain = 0.5}
        .Render(clip);
    // The band climbs from 900 to 2500 Hz while the grunt drops from 110 to 70, and is set 0.05 s
    // longer than it.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.25,
         .envelope = {0.01, 0.15, 0.1, 0.08},
         .filter = F::BandPass,
         .cutoff = 900.0,
         .cutoffEnd = 2500.0,
         .gain = 0.6,
         .seed = 71}
        .Render(clip);
    return clip;
}

// The bat's shriek before a dive: a fast falling whistle with a rasp.
Clip DiveShriek() {
    Clip clip(1);
    Tone{.wave = W::Sine,
         .freq = 2200.0,
         .freqEnd = 700.0,
         .vibratoDepth = 2.0,
         .vibratoRate = 24.0,
         .length = 0.45,
         .envelope = {0.01, 0.1, 0.6, 0.2},
         .gain = 0.6}
        .Render(clip);
    // The high-pass sits above the whistle's 2200 Hz start, which keeps the rasp out of its way.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.4,
         .envelope = {0.02, 0.1, 0.3, 0.2},
         .filter = F::HighPass,
         .cutoff = 3000.0,
         .gain = 0.2,
         .seed = 72}
        .Render(clip);
    return clip;
}

// Iron bars grinding down into their slot.
Clip GateSlam() {
    Clip clip(1);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.6,
         .envelope = {0.02, 0.3, 0.4, 0.2},
         .filter = F::LowPass,
         .cutoff = 700.0,
         .cutoffEnd = 250.0,
         .gain = 0.7,
         .seed = 73}
        .Render(clip);
    // No end frequency here: the pitch is left alone while the noise above it darkens from 700 to
    // 250 Hz.
    Tone{.wave = W::Square,
         .freq = 55.0,
         .length = 0.6,
         .envelope = {0.01, 0.4, 0.3, 0.15},
         .gain = 0.35}
        .Render(clip);
    return clip;
}

}  // namespace

std::vector<Effect> LateBossSounds::All() {
    return {
        {"boss_rock_throw", false, RockThrow},
        {"boss_dive", false, DiveShriek},
        {"boss_gate", false, GateSlam},
    };
}

}  // namespace df::soundgen
