#include "Mastering.h"

#include <cmath>

namespace df::soundgen {

namespace {
// Enough halvings of the drive range to land within a small fraction of a decibel.
constexpr int kDriveSearchSteps = 14;
// The most the limiter may be driven: twelve decibels past full scale.
constexpr double kMaxDrive = 4.0;

double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

// Straight up to the knee, then bending towards full scale. tanh leaves the knee at the
// line's own slope, so there is no kink to hear; being per sample, it keeps a loop's seam.
double Limited(double size) {
    const double knee = Mastering::kLimiterKnee;
    const double room = 1.0 - knee;
    return size <= knee ? size : knee + room * std::tanh((size - knee) / room);
}

// The RMS the clip would have if driven by `drive` into the limiter and then brought to
// `peak`, worked out without making it.
double DrivenRms(const Clip& clip, double drive, double peak) {
    double sum = 0.0;
    for (const double sample : clip.Samples()) {
        const double bent = Limited(std::abs(sample) * drive);
        sum += bent * bent;
    }
    const double rms = std::sqrt(sum / static_cast<double>(clip.Samples().size()));
    return rms * peak / Limited(clip.Peak() * drive);
}

void Drive(Clip& clip, double drive, double peakDbfs) {
    clip.Transform([drive](double sample) {
        return std::copysign(Limited(std::abs(sample) * drive), sample);
    });
    clip.NormalisePeak(peakDbfs);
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

void Mastering::Tune(Clip& clip, double rmsDbfs, double peakDbfs) {
    const double peak = clip.Peak();
    if (peak <= 0.0) {
        return;
    }
    const double target = FromDb(rmsDbfs);
    const double ceiling = FromDb(peakDbfs);
    // At this drive the peak just reaches the knee; more bends the loudest moments.
    double low = kLimiterKnee / peak;
    double high = kMaxDrive / peak;
    if (DrivenRms(clip, low, ceiling) < target) {
        for (int step = 0; step < kDriveSearchSteps; ++step) {
            const double middle = std::sqrt(low * high);
            (DrivenRms(clip, middle, ceiling) < target ? low : high) = middle;
        }
    }
    Drive(clip, low, peakDbfs);
}

}  // namespace df::soundgen
