#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "LoudnessMeter.h"

namespace df::soundgen {

namespace {
// Each pass of the drive search meters the whole tune; it lands within tolerance in a few.
constexpr int kMaxDrivePasses = 12;

double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

// Straight up to the knee, then bending towards full scale. tanh leaves the knee at the
// line's own slope, so there is no kink to hear.
double Limited(double size) {
    const double knee = Mastering::kLimiterKnee;
    const double room = 1.0 - knee;
    return size <= knee ? size : knee + room * std::tanh((size - knee) / room);
}

// A sample driven by `drive` into a limiter whose full scale is `ceiling`: always below it.
double Shaped(double sample, double drive, double ceiling) {
    return std::copysign(ceiling * Limited(std::abs(sample) * drive / ceiling), sample);
}

// The loudness the clip would have through the limiter, worked out without making it.
double ShapedLoudness(const Clip& clip, double drive, double ceiling) {
    LoudnessMeter meter(clip.Channels());
    const std::size_t channels = static_cast<std::size_t>(clip.Channels());
    std::vector<double> frame(channels);
    const std::vector<double>& samples = clip.Samples();
    for (std::size_t at = 0; at < samples.size(); at += channels) {
        for (std::size_t channel = 0; channel < channels; ++channel) {
            frame[channel] = Shaped(samples[at + channel], drive, ceiling);
        }
        meter.Push(frame.data());
    }
    return meter.Integrated();
}
}  // namespace

void Mastering::OneShot(Clip& clip, double peakDbfs) {
    clip.TrimEnd(clip.Peak() * FromDb(kTrimBelowPeakDb));
    clip.FadeIn(kFadeInSeconds);
    clip.FadeOut(kFadeOutSeconds);
    clip.NormalisePeak(peakDbfs);
}

void Mastering::Loop(Clip& clip, double peakDbfs) {
    clip.NormalisePeak(peakDbfs);
}

void Mastering::Tune(Clip& clip, double lufs, double ceilingDbfs) {
    const double loudness = LoudnessMeter::Integrated(clip);
    if (loudness <= LoudnessMeter::kSilence) {
        return;
    }
    const double gain = FromDb(lufs - loudness);
    const double ceiling = FromDb(ceilingDbfs);
    if (clip.Peak() * gain <= ceiling) {
        clip.Scale(gain);
        return;
    }
    // The limiter only ever takes loudness away, so each pass adds back what the last one
    // lost, coming up on the target from below.
    double drive = gain;
    for (int pass = 0; pass < kMaxDrivePasses; ++pass) {
        const double missing = lufs - ShapedLoudness(clip, drive, ceiling);
        if (missing < kLoudnessTolerance || drive >= gain * kMaxDrive) {
            break;
        }
        drive = std::min(drive * FromDb(missing), gain * kMaxDrive);
    }
    clip.Transform([drive, ceiling](double sample) { return Shaped(sample, drive, ceiling); });
}

}  // namespace df::soundgen
