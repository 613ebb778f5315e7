#include "LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestClips.h"

namespace df::soundgen {
namespace {

using testing::Sine;

// The same mono sound in both channels of a stereo clip.
Clip Stereo(const Clip& mono) {
    Clip clip(2, mono.Frames());
    for (std::size_t i = 0; i < mono.Frames(); ++i) {
        clip.At(i, 0) = mono.At(i, 0);
        clip.At(i, 1) = mono.At(i, 0);
    }
    return clip;
}

Clip Joined(const Clip& first, const Clip& second) {
    Clip clip = first;
    clip.MixClip(second, first.Frames(), 1.0);
    return clip;
}

TEST(LoudnessMeterTest, FiltersMatchTheStandardsTableAt48kHz) {
    const auto stages = LoudnessMeter::KWeighting(48000.0);
    const double shelf[] = {1.53512485958697, -2.69169618940638, 1.19839281085285,
                            -1.69065929318241, 0.73248077421585};
    const double highPass[] = {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    const auto coefficients = [](const LoudnessMeter::Biquad& f) {
        return std::array<double, 5>{f.b0, f.b1, f.b2, f.a1, f.a2};
    };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(coefficients(stages[0])[i], shelf[i], 1e-9) << "shelf " << i;
        EXPECT_NEAR(coefficients(stages[1])[i], highPass[i], 1e-9) << "high-pass " << i;
    }
}

TEST(LoudnessMeterTest, ReadsTheStandardsReferenceTones) {
    // A full-scale 997 Hz tone in one channel reads -3.01; in two channels twice the power.
    const Clip tone = Sine(997.0, Clip::FramesFor(5.0), 1.0);
    Clip leftOnly(2, tone.Frames());
    for (std::size_t i = 0; i < tone.Frames(); ++i) {
        leftOnly.At(i, 0) = tone.At(i, 0);
    }
    const struct {
        const char* what;
        Clip clip;
        double lufs;
    } cases[] = {
        {"mono", tone, -3.01},
        {"left only", leftOnly, -3.01},
        {"both sides", Stereo(tone), 0.0},
        {"20 dB down", Sine(997.0, Clip::FramesFor(5.0), 0.1), -23.01},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(LoudnessMeter::Integrated(c.clip), c.lufs, 0.05) << c.what;
    }
}

// The weighting is one curve whatever the rate: a deep hum (mostly taken away by the
// high-pass) and a whistle (lifted by the shelf) read the same at 44.1 and 48 kHz.
TEST(LoudnessMeterTest, WeighsTheSameAtEveryRate) {
    const auto reading = [](double hz, double rate) {
        LoudnessMeter meter(1, rate);
        const auto frames = static_cast<std::size_t>(5.0 * rate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double sample = std::sin(testing::kTwoPi * hz * static_cast<double>(i) / rate);
            meter.Push(&sample);
        }
        return meter.Integrated();
    };
    for (const double hz : {30.0, 8000.0}) {
        EXPECT_NEAR(reading(hz, 44100.0), reading(hz, 48000.0), 0.02) << hz << " Hz";
    }
    EXPECT_LT(reading(30.0, 44100.0), -3.01 - 6.0);
    EXPECT_GT(reading(8000.0, 44100.0), -3.01 + 3.0);
}

TEST(LoudnessMeterTest, GatesLeaveOutSilenceAndFarQuieterStretches) {
    const Clip tone = Sine(997.0, Clip::FramesFor(10.0), 0.1);  // -23 LUFS
    const struct {
        const char* what;
        Clip clip;
        double lufs;
    } cases[] = {
        // Silence is below the absolute gate, so it does not pull the reading down.
        {"with silence", Joined(tone, Clip(1, Clip::FramesFor(10.0))), -23.01},
        // 30 dB quieter is below the relative gate.
        {"with a whisper", Joined(tone, Sine(997.0, Clip::FramesFor(10.0), 0.00316)), -23.01},
        // 6 dB quieter passes both gates and counts: halfway in power between the two.
        {"with a softer half", Joined(tone, Sine(997.0, Clip::FramesFor(10.0), 0.05)),
         -23.01 + 10.0 * std::log10(0.625)},
        {"silent", Clip(2, Clip::FramesFor(2.0)), LoudnessMeter::kSilence},
        // Shorter than a block: measured whole.
        {"short", Sine(997.0, Clip::FramesFor(0.2), 0.1), -23.01},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(LoudnessMeter::Integrated(c.clip), c.lufs, 0.1) << c.what;
    }
}

}  // namespace
}  // namespace df::soundgen
