/*
 * Renders two reward jingles into mono clips, using a running start time to place notes one after
 * another. Note names go through Notation::Frequency, which throws on a misspelt one, so a typo
 * shows when the effect is rendered. All() hands out the functions by name.
 */
#include "RewardEffects.h"

#include "Notation.h"
#include "Tone.h"

namespace df::soundgen {
namespace {

// Coins falling one after another, each a little higher, then a bright chord.
Clip RewardClaim() {
    Clip clip(1);
    const char* notes[] = {"E5", "G5", "B5", "E6", "G6"};
    double at = 0.0;
    for (const char* n : notes) {
        Tone{.wave = Waveform::Square,
             .duty = 0.25,
             .freq = Notation::Frequency(n),
             .arpeggio = {0.0, 5.0},
             .arpStep = 0.05,
             .arpLoop = false,
             .length = 0.1,
             .envelope = {0.001, 0.12, 0.2, 0.06},
             .gain = 0.5,
             .at = at}
            .Render(clip);
        // Each coin lasts 0.1 but the next starts after 0.07, so they overlap; after five, at is
        // 0.35, where the chord begins.
        at += 0.07;
    }
    // at stays put in this loop, so the three notes sound together.
    for (const char* n : {"E5", "G#5", "B5"}) {
        Tone{.wave = Waveform::Triangle,
             .freq = Notation::Frequency(n),
             .vibratoDepth = 0.15,
             .vibratoRate = 6.0,
             .vibratoDelay = 0.1,
             .length = 0.35,
             .envelope = {0.005, 0.2, 0.5, 0.25},
             .gain = 0.4,
             .at = at}
            .Render(clip);
    }
    return clip;
}

// Three rising notes and a held one, square over a soft triangle bass.
Clip RewardStage() {
    Clip clip(1);
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    const double lengths[] = {0.09, 0.09, 0.09, 0.45};
    double at = 0.0;
    for (int i = 0; i < 4; ++i) {
        Tone{.wave = Waveform::Square,
             .duty = 0.5,
             .dutyEnd = 0.25,
             .freq = Notation::Frequency(notes[i]),
             .length = lengths[i],
             .envelope = {0.002, 0.05, 0.7, 0.12},
             .gain = 0.45,
             .at = at}
            .Render(clip);
        // Starts fall at 0, 0.12, 0.24 and 0.36, and at ends on 0.84.
        at += lengths[i] + 0.03;
    }
    // Rendered last because its length is that final at, which makes the bass span the whole tune.
    Tone{.wave = Waveform::Triangle,
         .freq = Notation::Frequency("C3"),
         .length = at,
         .envelope = {0.01, 0.1, 0.6, 0.2},
         .gain = 0.6}
        .Render(clip);
    return clip;
}

}  // namespace

std::vector<Effect> RewardEffects::All() {
    return {
        {"reward_claim", false, RewardClaim},
        {"reward_stage", false, RewardStage},
    };
}

}  // namespace df::soundgen
