// The building blocks: generator, waves, envelope, filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "Filter.h"
#include "Oscillator.h"
#include "Random.h"
#include "TestClips.h"

namespace df::soundgen {
namespace {

TEST(RandomTest, SameSeedSameSequenceAndUnitRange) {
    Random a(42);
    Random b(42);
    Random c(43);
    int differences = 0;
    // All three generators draw once per pass, so a and b stay in step and each comparison uses
    // the same position in the sequence.
    for (int i = 0; i < 1000; ++i) {
        const double value = a.NextUnit();
        EXPECT_EQ(value, b.NextUnit());
        differences += value != c.NextUnit() ? 1 : 0;
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
    }
    // A few chance matches between the two seeds are tolerated, up to nine in 1000 draws.
    EXPECT_GT(differences, 990);
    // Zero is a seed like any other, not a stuck generator.
    Random zero(0);
    EXPECT_NE(zero.NextU64(), zero.NextU64());
}

// Counts upward zero crossings: one per cycle of a pitched wave.
int Cycles(Waveform wave, double frequency, double duty) {
    // Runs for one second of samples, so the crossing count reads directly as hertz.
    Oscillator oscillator(wave, 1);
    double previous = oscillator.Next(frequency, duty);
    int crossings = 0;
    for (int i = 1; i < Clip::kSampleRate; ++i) {
        const double sample = oscillator.Next(frequency, duty);
        // Strict below and inclusive at zero, so a sample landing exactly on zero counts once:
        // -0.1, 0.0, 0.1 is one crossing.
        crossings += previous < 0.0 && sample >= 0.0 ? 1 : 0;
        previous = sample;
    }
    return crossings;
}

TEST(OscillatorTest, PitchedWavesRunAtTheirFrequencyWithoutOffset) {
    const struct {
        Waveform wave;
        double duty;
    } cases[] = {{Waveform::Sine, 0.5},
                 {Waveform::Triangle, 0.5},
                 {Waveform::Saw, 0.5},
                 {Waveform::Square, 0.5},
                 {Waveform::Square, 0.125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        // The slack of one covers the starting phase, since a wave that begins at or above zero
        // has no counted rise for its first cycle.
        EXPECT_NEAR(Cycles(c.wave, 441.0, c.duty), 441, 1);
        Oscillator oscillator(c.wave, 1);
        double sum = 0.0;
        double peak = 0.0;
        for (int i = 0; i < Clip::kSampleRate; ++i) {
            const double sample = oscillator.Next(441.0, c.duty);
            sum += sample;
            peak = std::max(peak, std::abs(sample));
        }
        // One second holds 441 whole cycles, so no partial cycle skews the mean.
        EXPECT_NEAR(sum / Clip::kSampleRate, 0.0, 0.01);
        // The bound exceeds 1 because centring a narrow pulse lifts its peak: levels 2 apart, high
        // for one eighth of the cycle, balance at 1.75 and -0.25.
        EXPECT_LT(peak, 1.9);
    }
}

TEST(OscillatorTest, NoiseHoldsEachValueForItsRate) {
    Oscillator slow(Waveform::Noise, 5);
    int changes = 0;
    double previous = slow.Next(4410.0, 0.5);
    for (int i = 1; i < Clip::kSampleRate; ++i) {
        const double sample = slow.Next(4410.0, 0.5);
        EXPECT_LE(std::abs(sample), 1.0);
        changes += sample != previous ? 1 : 0;
        previous = sample;
    }
    // Counting changes of value measures the hold rate; two equal neighbouring draws would go
    // uncounted, hence the slack.
    EXPECT_NEAR(changes, 4410, 5);
}

TEST(EnvelopeTest, RisesFallsToSustainAndReleases) {
    const Envelope envelope{.attack = 0.1, .decay = 0.2, .sustain = 0.5, .release = 0.4};
    const struct {
        double t;
        double held;
        double level;
    } cases[] = {
        {-0.1, 1.0, 0.0},
        {0.0, 1.0, 0.0},
        {0.05, 1.0, 0.5},
        {0.1, 1.0, 1.0},
        {0.2, 1.0, 0.625},
        {0.3, 1.0, 0.5},
        {0.9, 1.0, 0.5},
        {1.2, 1.0, 0.125},
        {1.4, 1.0, 0.0},
        {5.0, 1.0, 0.0},
        // Let go during the attack: the release starts from where the level had got to.
        {0.05, 0.05, 0.5},
        {0.25, 0.05, 0.125},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(envelope.Level(c.t, c.held), c.level, 1e-9) << c.t << " held " << c.held;
    }
    EXPECT_DOUBLE_EQ(envelope.End(1.0), 1.4);
}

// Returns the RMS of a filtered full-scale sine. The first tenth of a second still passes through
// the filter but is left out of both sum and divisor, so the start-up transient does not count.
double FilteredRms(FilterMode mode, double cutoff, double frequency) {
    Filter filter(mode, 0.707);
    const Clip sine = testing::Sine(frequency, Clip::kSampleRate, 1.0);
    double sum = 0.0;
    const std::size_t settle = Clip::kSampleRate / 10;
    for (std::size_t i = 0; i < sine.Frames(); ++i) {
        const double out = filter.Process(sine.At(i, 0), cutoff);
        sum += i >= settle ? out * out : 0.0;
    }
    return std::sqrt(sum / static_cast<double>(sine.Frames() - settle));
}

TEST(FilterTest, PassesItsBandAndCutsTheRest) {
    // RMS of an unfiltered sine of amplitude 1, which turns each result into a gain.
    const double full = std::sqrt(0.5);
    const struct {
        FilterMode mode;
        double frequency;
        double minShare;
        double maxShare;
    } cases[] = {
        {FilterMode::LowPass, 100.0, 0.95, 1.01},    {FilterMode::LowPass, 10000.0, 0.0, 0.01},
        {FilterMode::HighPass, 10000.0, 0.95, 1.01}, {FilterMode::HighPass, 50.0, 0.0, 0.02},
        {FilterMode::BandPass, 1000.0, 0.65, 0.75},  {FilterMode::BandPass, 20000.0, 0.0, 0.06},
        {FilterMode::None, 10000.0, 0.99, 1.01},
    };
    // The cutoff stays at 1000. A low-pass falling with the square of frequency gives about 0.01
    // at 10000, where a one-pole slope would leave about 0.1 and fail.
    for (const auto& c : cases) {
        const double share = FilteredRms(c.mode, 1000.0, c.frequency) / full;
        EXPECT_GE(share, c.minShare) << static_cast<int>(c.mode) << " at " << c.frequency;
        EXPECT_LE(share, c.maxShare) << static_cast<int>(c.mode) << " at " << c.frequency;
    }
}

}  // namespace
}  // namespace df::soundgen
