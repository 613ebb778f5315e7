#include "PatrolEnemyEffects.h"

#include "Tone.h"

namespace df::soundgen {

namespace {
using W = Waveform;
using F = FilterMode;
constexpr double kWhite = Clip::kSampleRate;

// A summoning: a rising shimmer of fifths.
Clip Summon() {
    Clip clip(1);
    Tone{.wave = W::Square,
         .duty = 0.25,
         .freq = 330.0,
         .freqEnd = 990.0,
         .arpeggio = {0, 7, 12},
         .arpStep = 0.04,
         .vibratoDepth = 0.3,
         .vibratoRate = 9.0,
         .length = 0.35,
         .envelope = {0.03, 0.1, 0.6, 0.12},
         .gain = 0.7}
        .Render(clip);
    return clip;
}

// A shell snapping shut: a short hollow knock.
Clip ShellHide() {
    Clip clip(1);
    Tone{.wave = W::Triangle,
         .freq = 520.0,
         .freqEnd = 260.0,
         .length = 0.05,
         .envelope = {0.001, 0.04, 0.0, 0.03}}
        .Render(clip);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.02,
         .envelope = {0.0005, 0.02, 0.0, 0.01},
         .filter = F::LowPass,
         .cutoff = 1800.0,
         .gain = 0.5,
         .seed = 7}
        .Render(clip);
    return clip;
}

// A crow's caw as it dives: a rough square falling in pitch.
Clip BirdCaw() {
    Clip clip(1);
    for (int i = 0; i < 2; ++i) {
        Tone{.wave = W::Square,
             .duty = 0.3,
             .freq = 900.0,
             .freqEnd = 600.0,
             .vibratoDepth = 1.5,
             .vibratoRate = 40.0,
             .length = 0.09,
             .envelope = {0.005, 0.03, 0.6, 0.04},
             .filter = F::LowPass,
             .cutoff = 2500.0,
             .at = i * 0.16}
            .Render(clip);
    }
    return clip;
}

// A seed spat out: a quick pop rising in pitch.
Clip Spit() {
    Clip clip(1);
    Tone{.wave = W::Sine,
         .freq = 300.0,
         .freqEnd = 1200.0,
         .length = 0.04,
         .envelope = {0.001, 0.02, 0.3, 0.02}}
        .Render(clip);
    return clip;
}

}  // namespace

std::vector<Effect> PatrolEnemyEffects::All() {
    return {
        {"summon", false, Summon},
        {"shell_hide", false, ShellHide},
        {"bird_caw", false, BirdCaw},
        {"spit", false, Spit},
    };
}

}  // namespace df::soundgen
