/*
 * Synthesises the boss's move sounds and the dialog blip by layering pitched and noise tones in
 * mono clips that start empty. Layers with no start time of their own overlap from the beginning,
 * so their envelopes and gains decide which one stands out. The functions are independent of each
 * other, and All() lists them uncalled with their names, each marked as a one-shot.
 */
#include "BossSounds.h"

#include "Tone.h"

namespace df::soundgen {

namespace {
using W = Waveform;
using F = FilterMode;
constexpr double kWhite = Clip::kSampleRate;

// A warbling rise and fall: out of sight and back.
Clip Teleport() {
    Clip clip(1);
    Tone{.wave = W::Sine,
         .freq = 300.0,
         .freqEnd = 1400.0,
         .vibratoDepth = 1.5,
         .vibratoRate = 18.0,
         .length = 0.35,
         .envelope = {0.01, 0.1, 0.7, 0.15}}
        .Render(clip);
    // At a quarter gain and high-passed at 4000, the hiss stays above the warble, whose sweep ends
    // at 1400.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.3,
         .envelope = {0.05, 0.1, 0.4, 0.1},
         .filter = F::HighPass,
         .cutoff = 4000.0,
         .gain = 0.25,
         .seed = 61}
        .Render(clip);
    return clip;
}

// The ground cracking open before the flames.
Clip Stomp() {
    Clip clip(1);
    Tone{.wave = W::Sine,
         .freq = 90.0,
         .freqEnd = 40.0,
         .length = 0.25,
         .envelope = {0.002, 0.2, 0.0, 0.1}}
        .Render(clip);
    // The falling cutoff, 1200 to 200, darkens the noise along with the sine dropping from 90 to
    // 40.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.3,
         .envelope = {0.002, 0.25, 0.0, 0.1},
         .filter = F::LowPass,
         .cutoff = 1200.0,
         .cutoffEnd = 200.0,
         .gain = 0.7,
         .seed = 62}
        .Render(clip);
    return clip;
}

// Air cut by a thrown boomerang or a tornado rising.
Clip Whoosh() {
    Clip clip(1);
    // The band's centre climbs two octaves, 600 to 2400, which gives unpitched noise its sense of
    // movement.
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .tremoloDepth = 0.5,
         .tremoloRate = 9.0,
         .length = 0.5,
         .envelope = {0.1, 0.2, 0.6, 0.2},
         .filter = F::BandPass,
         .cutoff = 600.0,
         .cutoffEnd = 2400.0,
         .resonance = 2.0,
         .seed = 63}
        .Render(clip);
    return clip;
}

// The short bright blip of a dialog line or a sign lighting up.
Clip Blip() {
    Clip clip(1);
    // With a step of 0.05 s in a length of 0.08 s, the second arpeggio entry gets the last 0.03 s.
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 880.0,
         .arpeggio = {0, 7},
         .arpStep = 0.05,
         .arpLoop = false,
         .length = 0.08,
         .envelope = {0.002, 0.04, 0.5, 0.05},
         .filter = F::LowPass,
         .cutoff = 4000.0,
         .gain = 0.6}
        .Render(clip);
    return clip;
}

}  // namespace

std::vector<Effect> BossSounds::All() {
    return {
        {"boss_teleport", false, Teleport},
        {"boss_stomp", false, Stomp},
        {"boss_whoosh", false, Whoosh},
        {"dialog_blip", false, Blip},
    };
}

}  // namespace df::soundgen
