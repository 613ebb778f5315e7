/*
 * Synthesises the arena and spawner sounds, each in a function that starts from an empty mono
 * clip, renders layers of Tone into it and returns it. No function sets a length up front, so a
 * clip ends where its last rendered layer ends. The functions share only constants and can run in
 * any order. All() hands out the functions beside their names and loop flags instead of calling
 * them, so nothing is rendered until a caller invokes one.
 */
#include "ArenaEffects.h"

#include <utility>

#include "Notation.h"
#include "Tone.h"

namespace df::soundgen {

namespace {
using W = Waveform;
using F = FilterMode;
constexpr double kWhite = Clip::kSampleRate;

Clip ArenaShowUp() {
    // Two low brass stabs, the second a tritone up: something is wrong.
    Clip clip(1);
    // The second stab starts 0.18 s in, just after the first one's length of 0.16 s, so the two
    // are heard as separate hits.
    for (const auto& [note, start] : {std::pair{"C3", 0.0}, std::pair{"F#3", 0.18}}) {
        Tone{.wave = W::Saw,
             .freq = Notation::Frequency(note),
             .detune = 12.0,
             .length = 0.16,
             .envelope = {0.005, 0.05, 0.7, 0.08},
             .filter = F::LowPass,
             .cutoff = 2200.0,
             .cutoffEnd = 600.0,
             .gain = 0.8,
             .at = start}
            .Render(clip);
    }
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.06,
         .envelope = {0.001, 0.04, 0.0, 0.02},
         .filter = F::LowPass,
         .cutoff = 900.0,
         .gain = 0.6,
         .seed = 71}
        .Render(clip);
    return clip;
}

Clip ArenaWarningLoop() {
    // A siren: whole wails in the loop, so the crossfaded seam lands on the same pitch.
    constexpr double kLoopSeconds = 1.6;
    constexpr double kCrossfadeSeconds = 0.2;
    // Keep this times kLoopSeconds a whole number: 1.25 * 1.6 gives exactly 2 wails. Changing one
    // without the other moves the seam to a different point of the wail.
    constexpr double kWailsPerSecond = 1.25;
    Clip clip(1);
    // Both layers run 1.8 s, because CrossfadeTail throws unless there is sound past the loop's
    // end.
    const double length = kLoopSeconds + kCrossfadeSeconds;
    Tone{.wave = W::Triangle,
         .freq = Notation::Frequency("A4"),
         .vibratoDepth = 5.0,
         .vibratoRate = kWailsPerSecond,
         .length = length,
         .envelope = {0.02, 0.0, 1.0, 0.0},
         .gain = 0.8}
        .Render(clip);
    Tone{.wave = W::Square,
         .duty = 0.3,
         .freq = Notation::Frequency("A3"),
         .vibratoDepth = 5.0,
         .vibratoRate = kWailsPerSecond,
         .length = length,
         .envelope = {0.02, 0.0, 1.0, 0.0},
         .filter = F::LowPass,
         .cutoff = 1400.0,
         .gain = 0.35}
        .Render(clip);
    // This has to follow both renders: it cuts the clip to 1.6 s, and a layer added later would
    // miss the blend and could grow the clip again.
    clip.CrossfadeTail(Clip::FramesFor(kLoopSeconds));
    return clip;
}

Clip ArenaClean() {
    // A bright rising fanfare with a shimmer on top: the arena is clear.
    Clip clip(1);
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) {
        // Notes start every 0.1 s; the first three last 0.09 s, while the fourth holds for 0.35 s
        // as the final note.
        Tone{.wave = W::Square,
             .duty = 0.25,
             .freq = Notation::Frequency(notes[i]),
             .length = i == 3 ? 0.35 : 0.09,
             .envelope = {0.003, 0.04, 0.7, i == 3 ? 0.3 : 0.04},
             .gain = 0.7,
             .at = i * 0.1}
            .Render(clip);
    }
    // Starting at 0.3 s puts the shimmer on the last note, C6, which begins at 3 * 0.1.
    Tone{.wave = W::Sine,
         .freq = Notation::Frequency("G6"),
         .tremoloDepth = 0.6,
         .tremoloRate = 18.0,
         .length = 0.3,
         .envelope = {0.02, 0.1, 0.5, 0.25},
         .gain = 0.3,
         .at = 0.3}
        .Render(clip);
    return clip;
}

Clip Spawn() {
    // A soft puff and a rising blip as an enemy appears.
    Clip clip(1);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = 0.18,
         .envelope = {0.01, 0.08, 0.3, 0.08},
         .filter = F::BandPass,
         .cutoff = 600.0,
         .cutoffEnd = 2400.0,
         .gain = 0.7,
         .seed = 73}
        .Render(clip);
    Tone{.wave = W::Square,
         .duty = 0.5,
         .freq = 300.0,
         .freqEnd = 900.0,
         .length = 0.12,
         .envelope = {0.002, 0.04, 0.5, 0.05},
         .filter = F::LowPass,
         .cutoff = 3000.0,
         .gain = 0.5,
         .at = 0.04}
        .Render(clip);
    return clip;
}

}  // namespace

std::vector<Effect> ArenaEffects::All() {
    return {
        {"arena_show_up", false, ArenaShowUp},
        {"arena_warning_loop", true, ArenaWarningLoop},
        {"arena_clean", false, ArenaClean},
        {"spawn", false, Spawn},
    };
}

}  // namespace df::soundgen
