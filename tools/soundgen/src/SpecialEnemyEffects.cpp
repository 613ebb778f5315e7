#include "SpecialEnemyEffects.h"

#include "Tone.h"

namespace df::soundgen {

namespace {
using W = Waveform;
using F = FilterMode;
constexpr double kWhite = Clip::kSampleRate;

Clip WebDrop() {
    // A spider sliding down its thread: a thin whistle that falls.
    Clip clip(1);
    Tone{.wave = W::Sine,
         .freq = 2200.0,
         .freqEnd = 700.0,
         .vibratoDepth = 0.5,
         .vibratoRate = 18.0,
         .length = 0.22,
         .envelope = {0.005, 0.05, 0.6, 0.06},
         .gain = 0.7}
        .Render(clip);
    return clip;
}

Clip Spit() {
    // The plant spitting a seed: a wet pop with a puff of air.
    Clip clip(1);
    Tone{.wave = W::Square,
         .freq = 300.0,
         .freqEnd = 900.0,
         .length = 0.05,
         .envelope = {0.001, 0.04, 0.0, 0.02},
         .gain = 0.6}
        .Render(clip);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.1,
         .envelope = {0.001, 0.08, 0.0, 0.03},
         .filter = F::BandPass,
         .cutoff = 3000.0,
         .gain = 0.5,
         .seed = 61}
        .Render(clip);
    return clip;
}

Clip Croak() {
    // A frog's hop: a buzzy low croak bending up.
    Clip clip(1);
    Tone{.wave = W::Saw,
         .freq = 110.0,
         .freqEnd = 180.0,
         .tremoloDepth = 0.7,
         .tremoloRate = 40.0,
         .length = 0.16,
         .envelope = {0.005, 0.05, 0.7, 0.05},
         .filter = F::LowPass,
         .cutoff = 1400.0}
        .Render(clip);
    return clip;
}

Clip Splash() {
    // A fish leaping out of the water: a burst of spray that settles.
    Clip clip(1);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.35,
         .envelope = {0.005, 0.3, 0.1, 0.15},
         .filter = F::LowPass,
         .cutoff = 5000.0,
         .cutoffEnd = 900.0,
         .seed = 63}
        .Render(clip);
    Tone{.wave = W::Sine,
         .freq = 500.0,
         .freqEnd = 1200.0,
         .length = 0.06,
         .envelope = {0.002, 0.05, 0.0, 0.02},
         .gain = 0.5}
        .Render(clip);
    return clip;
}

Clip Boing() {
    // A spring torn loose: a wobbling twang.
    Clip clip(1);
    Tone{.wave = W::Triangle,
         .freq = 260.0,
         .freqEnd = 520.0,
         .vibratoDepth = 3.0,
         .vibratoRate = 14.0,
         .length = 0.35,
         .envelope = {0.002, 0.2, 0.4, 0.15}}
        .Render(clip);
    return clip;
}

Clip Buzz() {
    // A wasp stung by a dart: an angry buzz.
    Clip clip(1);
    Tone{.wave = W::Saw,
         .freq = 220.0,
         .vibratoDepth = 0.8,
         .vibratoRate = 25.0,
         .detune = 18.0,
         .length = 0.2,
         .envelope = {0.01, 0.05, 0.8, 0.05},
         .filter = F::BandPass,
         .cutoff = 1800.0}
        .Render(clip);
    return clip;
}

Clip Charge() {
    // The boar bursting out: a snort and a rising squeal.
    Clip clip(1);
    Tone{.wave = W::Noise,
         .freq = 900.0,
         .length = 0.12,
         .envelope = {0.005, 0.1, 0.0, 0.03},
         .filter = F::LowPass,
         .cutoff = 1200.0,
         .seed = 65}
        .Render(clip);
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 600.0,
         .freqEnd = 1400.0,
         .length = 0.25,
         .envelope = {0.01, 0.1, 0.6, 0.08},
         .gain = 0.5,
         .at = 0.1}
        .Render(clip);
    return clip;
}

Clip HoofLoop() {
    // The boar running: hoofbeats, looped while it runs.
    constexpr double kLoopSeconds = 0.8;
    constexpr double kCrossfadeSeconds = 0.1;
    constexpr double kBeat = 0.2;
    Clip clip(1);
    for (double t = 0; t < kLoopSeconds + kCrossfadeSeconds; t += kBeat) {
        Tone{.wave = W::Noise,
             .freq = 1200.0,
             .length = 0.03,
             .envelope = {0.001, 0.05, 0.0, 0.02},
             .filter = F::LowPass,
             .cutoff = 700.0,
             .at = t,
             .seed = 67}
            .Render(clip);
    }
    clip.CrossfadeTail(Clip::FramesFor(kLoopSeconds));
    return clip;
}

}  // namespace

std::vector<Effect> SpecialEnemyEffects::All() {
    return {
        {"web_drop", false, WebDrop}, {"plant_spit", false, Spit},   {"croak", false, Croak},
        {"splash", false, Splash},    {"boing", false, Boing},       {"buzz", false, Buzz},
        {"charge", false, Charge},    {"hoof_loop", true, HoofLoop},
    };
}

}  // namespace df::soundgen
