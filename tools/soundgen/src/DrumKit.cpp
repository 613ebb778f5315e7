/*
 * Builds the shared drum kit once and hands out the layers of a hit by letter. Each drum is a
 * short list of Tone recipes meant to sound together, usually a pitched body and a burst of noise,
 * or noise alone. Find is the way in: its first call runs BuildKit, and later calls only look up
 * the finished map. Nothing is rendered here, so a caller takes the layers and places, scales and
 * renders them itself.
 */
#include "DrumKit.h"

#include <cctype>
#include <map>

namespace df::soundgen {

namespace {
// Noise layers take the sample rate as their frequency, the highest rate at which new noise values
// can matter.
constexpr double kWhite = Clip::kSampleRate;

// In every layer below, the second envelope figure equals the length and the third is zero, so a
// hit dies away by itself instead of being held and cut. Change a drum's length and its decay
// together to keep that. Each noise layer also has its own seed, so no two share the same noise.
std::map<char, std::vector<Tone>> BuildKit() {
    std::map<char, std::vector<Tone>> kit;
    kit['k'] = {
        // A sine dropping fast is the thump; a breath of noise gives it a beater.
        Tone{.wave = Waveform::Sine,
             .freq = 150.0,
             .freqEnd = 45.0,
             .sweepTime = 0.1,
             .length = 0.3,
             .envelope = {0.001, 0.3, 0.0, 0.01},
             .gain = 1.0},
        Tone{.wave = Waveform::Noise,
             .freq = kWhite,
             .length = 0.012,
             .envelope = {0.0005, 0.012, 0.0, 0.002},
             .filter = FilterMode::LowPass,
             .cutoff = 3500.0,
             .gain = 0.35,
             .seed = 11},
    };
    // The noise outlasts the falling triangle, 0.17 against 0.09 seconds, so the drum ends on its
    // rattle and not on a pitch.
    kit['s'] = {
        Tone{.wave = Waveform::Noise,
             .freq = kWhite,
             .length = 0.17,
             .envelope = {0.001, 0.17, 0.0, 0.01},
             .filter = FilterMode::HighPass,
             .cutoff = 1200.0,
             .gain = 0.55,
             .seed = 12},
        Tone{.wave = Waveform::Triangle,
             .freq = 230.0,
             .freqEnd = 170.0,
             .sweepTime = 0.05,
             .length = 0.09,
             .envelope = {0.001, 0.09, 0.0, 0.01},
             .gain = 0.6},
    };
    // The closed and open hats differ mostly in length, 0.045 against 0.3 seconds; the open one is
    // also filtered a little lower and set quieter.
    kit['h'] = {
        Tone{.wave = Waveform::Noise,
             .freq = kWhite,
             .length = 0.045,
             .envelope = {0.0005, 0.045, 0.0, 0.005},
             .filter = FilterMode::HighPass,
             .cutoff = 7000.0,
             .gain = 0.4,
             .seed = 13},
    };
    kit['o'] = {
        Tone{.wave = Waveform::Noise,
             .freq = kWhite,
             .length = 0.3,
             .envelope = {0.001, 0.3, 0.0, 0.02},
             .filter = FilterMode::HighPass,
             .cutoff = 6000.0,
             .gain = 0.32,
             .seed = 14},
    };
    // Two noises with separate seeds: a long high-passed wash, and a band around 5500 that is gone
    // in under half the time, so the crash starts dense and thins out.
    kit['c'] = {
        Tone{.wave = Waveform::Noise,
             .freq = kWhite,
             .length = 1.3,
             .envelope = {0.001, 1.3, 0.0, 0.05},
             .filter = FilterMode::HighPass,
             .cutoff = 3500.0,
             .gain = 0.35,
             .seed = 15},
        Tone{.wave = Waveform::Noise,
             .freq = kWhite,
             .length = 0.6,
             .envelope = {0.001, 0.6, 0.0, 0.05},
             .filter = FilterMode::BandPass,
             .cutoff = 5500.0,
             .resonance = 1.2,
             .gain = 0.25,
             .seed = 16},
    };
    // A clap is a few bursts a hair apart, then a short ring.
    for (int burst = 0; burst < 3; ++burst) {
        // The first push_back creates the empty entry through operator[]. Bursts start at 0, 0.011
        // and 0.022 seconds and last 0.02, so each overlaps the next, and their seeds run 20, 21,
        // 22.
        kit['p'].push_back(Tone{.wave = Waveform::Noise,
                                .freq = kWhite,
                                .length = 0.02,
                                .envelope = {0.0005, 0.02, 0.0, 0.005},
                                .filter = FilterMode::BandPass,
                                .cutoff = 1400.0,
                                .resonance = 1.5,
                                .gain = 0.8,
                                .at = 0.011 * burst,
                                .seed = static_cast<std::uint64_t>(20 + burst)});
    }
    // The ring starts at 0.033, which is 3 * 0.011, the place a fourth burst would take. Move it
    // if the burst count or spacing changes.
    kit['p'].push_back(Tone{.wave = Waveform::Noise,
                            .freq = kWhite,
                            .length = 0.15,
                            .envelope = {0.001, 0.15, 0.0, 0.01},
                            .filter = FilterMode::BandPass,
                            .cutoff = 1200.0,
                            .resonance = 1.2,
                            .gain = 0.5,
                            .at = 0.033,
                            .seed = 23});
    kit['t'] = {
        Tone{.wave = Waveform::Sine,
             .freq = 160.0,
             .freqEnd = 95.0,
             .sweepTime = 0.15,
             .length = 0.3,
             .envelope = {0.001, 0.3, 0.0, 0.01},
             .gain = 0.9},
        Tone{.wave = Waveform::Noise,
             .freq = kWhite,
             .length = 0.02,
             .envelope = {0.0005, 0.02, 0.0, 0.005},
             .filter = FilterMode::LowPass,
             .cutoff = 2500.0,
             .gain = 0.25,
             .seed = 17},
    };
    kit['m'] = {
        Tone{.wave = Waveform::Sine,
             .freq = 320.0,
             .freqEnd = 230.0,
             .sweepTime = 0.08,
             .length = 0.16,
             .envelope = {0.001, 0.16, 0.0, 0.01},
             .gain = 0.75},
        Tone{.wave = Waveform::Noise,
             .freq = kWhite,
             .length = 0.015,
             .envelope = {0.0005, 0.015, 0.0, 0.005},
             .filter = FilterMode::BandPass,
             .cutoff = 3000.0,
             .gain = 0.3,
             .seed = 18},
    };
    // The attack of 0.008 is far slower than the other drums' 0.001 or less, which gives a swish
    // instead of a click.
    kit['b'] = {
        Tone{.wave = Waveform::Noise,
             .freq = kWhite,
             .length = 0.06,
             .envelope = {0.008, 0.06, 0.0, 0.01},
             .filter = FilterMode::BandPass,
             .cutoff = 6500.0,
             .resonance = 0.9,
             .gain = 0.45,
             .seed = 19},
    };
    return kit;
}
}  // namespace

// The kit is a constant static built on the first call, so a returned pointer stays good for the
// rest of the run.
const std::vector<Tone>* DrumKit::Find(char letter) {
    static const std::map<char, std::vector<Tone>> kKit = BuildKit();
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF. Both 'K' and 'k' give the same layers, so the accent is left to the caller.
    const auto found =
        kKit.find(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
    return found == kKit.end() ? nullptr : &found->second;
}

}  // namespace df::soundgen
