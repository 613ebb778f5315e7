/*
 * Builds short platform effects in code, each by rendering two tones into one mono clip: a main
 * sound and a second layer that adds texture or an accent. All() pairs names with the functions
 * that make the clips, so nothing is rendered until a caller runs an entry. The noise seeds are
 * fixed and differ from sound to sound.
 */
#include "PlatformFxSounds.h"

#include "Tone.h"

namespace df::soundgen {

namespace {

using W = Waveform;
using F = FilterMode;
constexpr double kWhite = Clip::kSampleRate;

Clip ChainClank() {
    // A dart on the pendulum: a metallic ring over a short scrape of links.
    Clip clip(1);
    Tone{.wave = W::Square,
         .duty = 0.2,
         .freq = 1320.0,
         .freqEnd = 1180.0,
         .length = 0.05,
         .envelope = {0.001, 0.25, 0.0, 0.05},
         .filter = F::BandPass,
         .cutoff = 2400.0,
         .gain = 0.6}
        .Render(clip);
    // Starts 0.02 seconds in, while the 0.05-second ring is still sounding, so the two are heard
    // as one hit.
    Tone{.wave = W::Noise,
         .freq = 9000.0,
         .length = 0.12,
         .envelope = {0.002, 0.1, 0.2, 0.05},
         .filter = F::HighPass,
         .cutoff = 3000.0,
         .gain = 0.4,
         .at = 0.02,
         .seed = 61}
        .Render(clip);
    return clip;
}

Clip Blink() {
    // An alternating slab appearing: a soft rising chirp.
    Clip clip(1);
    Tone{.wave = W::Sine,
         .freq = 520.0,
         .freqEnd = 880.0,
         .length = 0.09,
         .envelope = {0.005, 0.06, 0.4, 0.05},
         .gain = 0.8}
        .Render(clip);
    // An octave above the 880 Hz where the chirp ends; it starts at 0.05 and runs 0.04, finishing
    // with the chirp at 0.09.
    Tone{.wave = W::Triangle,
         .freq = 1760.0,
         .length = 0.04,
         .envelope = {0.002, 0.04, 0.0, 0.02},
         .gain = 0.3,
         .at = 0.05}
        .Render(clip);
    return clip;
}

Clip Shutter(bool opening) {
    // Bars sliding in their frame, ending in a clunk: up for open, down for shut.
    Clip clip(1);
    Tone{.wave = W::Noise,
         .freq = 4000.0,
         .length = 0.22,
         .envelope = {0.01, 0.05, 0.6, 0.04},
         .filter = F::BandPass,
         .cutoff = opening ? 900.0 : 1600.0,
         .cutoffEnd = opening ? 1600.0 : 900.0,
         .gain = 0.5,
         .seed = opening ? 62u : 63u}
        .Render(clip);
    // The clunk starts at 0.22, exactly when the sliding noise reaches its length; change both
    // together or they drift apart.
    Tone{.wave = W::Square,
         .freq = opening ? 180.0 : 120.0,
         .freqEnd = opening ? 140.0 : 80.0,
         .length = 0.06,
         .envelope = {0.001, 0.07, 0.0, 0.02},
         .filter = F::LowPass,
         .cutoff = 1200.0,
         .gain = 0.8,
         .at = 0.22}
        .Render(clip);
    return clip;
}

Clip PulleyLoop() {
    // A pulley turning: a wooden creak that rises and falls, looped like the slide.
    constexpr double kLoopSeconds = 1.2;
    constexpr double kCrossfadeSeconds = 0.2;
    Clip clip(1);
    // Renders 1.4 seconds for a 1.2-second loop; the extra 0.2 is the tail that CrossfadeTail
    // works into the loop to hide the seam.
    const double length = kLoopSeconds + kCrossfadeSeconds;
    // Taken as cycles per second, 95, 2.5 and 5.0 make 114, 3 and 6 whole turns in 1.2 seconds, so
    // pitch and tremolo line up at the loop point.
    Tone{.wave = W::Saw,
         .freq = 95.0,
         .vibratoDepth = 1.5,
         .vibratoRate = 2.5,
         .tremoloDepth = 0.5,
         .tremoloRate = 5.0,
         .length = length,
         .envelope = {0.02, 0.0, 1.0, 0.0},
         .filter = F::BandPass,
         .cutoff = 700.0,
         .resonance = 2.0,
         .gain = 0.7}
        .Render(clip);
    Tone{.wave = W::Noise,
         .freq = kWhite,
         .length = length,
         .envelope = {0.02, 0.0, 1.0, 0.0},
         .filter = F::LowPass,
         .cutoff = 500.0,
         .gain = 0.25,
         .seed = 64}
        .Render(clip);
    clip.CrossfadeTail(Clip::FramesFor(kLoopSeconds));
    return clip;
}

}  // namespace

std::vector<Effect> PlatformFxSounds::All() {
    return {
        {"chain_clank", false, ChainClank},
        {"blink", false, Blink},
        {"shutter_open", false, [] { return Shutter(true); }},
        {"shutter_close", false, [] { return Shutter(false); }},
        {"pulley_loop", true, PulleyLoop},
    };
}

}  // namespace df::soundgen
