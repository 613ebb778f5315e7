/*
 * Implements the sample buffer that sounds are mixed into, measured in and cut to loops from.
 * Samples sit interleaved in one vector, so its size stays a multiple of the channel count and a
 * frame is reached at frame * channels + channel. The mixing methods grow the buffer before they
 * write, while the two At methods check no bounds and rely on their callers for that. Shaping
 * works in place, and both loop methods discard the tail once it is blended in, so they belong
 * after the last mix.
 */
#include "Clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace df::soundgen {

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = kPi / 2.0;
// Centre pan keeps unit gain on both sides rather than dipping by 3 dB.
constexpr double kCentreCompensation = 1.4142135623730951;
}  // namespace

Clip::Clip(int channels, std::size_t frames) : channels_(channels) {
    // Frames() divides by the channel count, so zero must never get through.
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("a clip is mono or stereo");
    }
    samples_.assign(frames * static_cast<std::size_t>(channels), 0.0);
}

std::size_t Clip::FramesFor(double seconds) {
    // Rounds to the nearest frame: 1.6 s gives 70560. Zero or negative times give no frames.
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

double Clip::At(std::size_t frame, int channel) const {
    return samples_[frame * static_cast<std::size_t>(channels_) +
                    static_cast<std::size_t>(channel)];
}

double& Clip::At(std::size_t frame, int channel) {
    // Growing the clip may reallocate the samples, so a reference from here must not be kept
    // across a mix.
    return samples_[frame * static_cast<std::size_t>(channels_) +
                    static_cast<std::size_t>(channel)];
}

Clip::PanGains Clip::Pan(double pan) const {
    if (channels_ == 1) {
        return {1.0, 1.0};
    }
    // Maps -1..1 to an angle of 0..pi/2. Centre gives pi/4, where 0.7071 * 1.4142 is 1 on both
    // sides; hard left gives 1.4142 and 0. Pans out of range are clamped.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kHalfPi / 2.0;
    return {std::cos(angle) * kCentreCompensation, std::sin(angle) * kCentreCompensation};
}

void Clip::Grow(std::size_t frames) {
    // Only ever lengthens, with silence; a smaller count leaves the clip as it is.
    if (frames > Frames()) {
        samples_.resize(frames * static_cast<std::size_t>(channels_), 0.0);
    }
}

void Clip::Mix(std::size_t frame, double value, const PanGains& gains) {
    Grow(frame + 1);
    if (channels_ == 1) {
        At(frame, 0) += value;
        return;
    }
    At(frame, 0) += value * gains[0];
    At(frame, 1) += value * gains[1];
}

void Clip::MixClip(const Clip& other, std::size_t atFrame, double gain) {
    Grow(atFrame + other.Frames());
    for (std::size_t frame = 0; frame < other.Frames(); ++frame) {
        for (int channel = 0; channel < channels_; ++channel) {
            // A mono source feeds both sides of a stereo clip; a stereo source mixed into a mono
            // clip contributes its left channel.
            const int source = std::min(channel, other.Channels() - 1);
            At(atFrame + frame, channel) += other.At(frame, source) * gain;
        }
    }
}

double Clip::Peak() const {
    double peak = 0.0;
    for (const double sample : samples_) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

double Clip::Rms() const {
    if (samples_.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const double sample : samples_) {
        sum += sample * sample;
    }
    return std::sqrt(sum / static_cast<double>(samples_.size()));
}

void Clip::Scale(double gain) {
    for (double& sample : samples_) {
        sample *= gain;
    }
}

void Clip::NormalisePeak(double dbfs) {
    const double peak = Peak();
    if (peak > 0.0) {
        // For -20 dBFS the target is 0.1, so a peak of 0.5 is scaled by 0.2.
        Scale(std::pow(10.0, dbfs / 20.0) / peak);
    }
}

void Clip::FadeIn(double seconds) {
    const std::size_t length = std::min(FramesFor(seconds), Frames());
    for (std::size_t frame = 0; frame < length; ++frame) {
        // Over four frames the gains are 0, 0.25, 0.5 and 0.75, and the first untouched frame
        // continues at 1. A zero length skips the loop, so nothing divides by zero.
        const double gain = static_cast<double>(frame) / static_cast<double>(length);
        for (int channel = 0; channel < channels_; ++channel) {
            At(frame, channel) *= gain;
        }
    }
}

void Clip::FadeOut(double seconds) {
    const std::size_t frames = Frames();
    const std::size_t length = std::min(FramesFor(seconds), frames);
    for (std::size_t i = 0; i < length; ++i) {
        // The last sample lands exactly on zero.
        const double gain = static_cast<double>(i) / static_cast<double>(length);
        for (int channel = 0; channel < channels_; ++channel) {
            At(frames - 1 - i, channel) *= gain;
        }
    }
}

void Clip::TrimEnd(double level) {
    std::size_t frames = Frames();
    while (frames > 0) {
        bool quiet = true;
        for (int channel = 0; channel < channels_; ++channel) {
            // One channel at or above the level keeps the whole frame, so the sides stay equally
            // long. Quiet stretches before that frame remain, and a clip quiet throughout ends up
            // empty.
            quiet = quiet && std::abs(At(frames - 1, channel)) < level;
        }
        if (!quiet) {
            break;
        }
        --frames;
    }
    samples_.resize(frames * static_cast<std::size_t>(channels_));
}

void Clip::FoldTail(std::size_t loopFrames) {
    if (loopFrames == 0) {
        throw std::invalid_argument("a loop needs at least one frame");
    }
    // Pads a clip shorter than the loop with silence, so the result is exactly loopFrames long.
    Grow(loopFrames);
    for (std::size_t frame = loopFrames; frame < Frames(); ++frame) {
        for (int channel = 0; channel < channels_; ++channel) {
            // The remainder lets a tail ring over several rounds: with a loop of 4 frames, frame 9
            // lands on frame 1.
            At(frame % loopFrames, channel) += At(frame, channel);
        }
    }
    samples_.resize(loopFrames * static_cast<std::size_t>(channels_));
}

void Clip::CrossfadeTail(std::size_t loopFrames) {
    if (loopFrames == 0 || Frames() <= loopFrames) {
        throw std::invalid_argument("a crossfaded loop needs sound past its end");
    }
    // Capped at the loop's length, so the writes stay inside the loop and the reads past its end.
    // For 1.8 s of sound and a 1.6 s loop, 8820 frames overlap.
    const std::size_t length = std::min(Frames() - loopFrames, loopFrames);
    for (std::size_t frame = 0; frame < length; ++frame) {
        // Equal power, since the two overlapping stretches of sound are unrelated.
        const double angle = kHalfPi * static_cast<double>(frame) / static_cast<double>(length);
        const double fadeIn = std::sin(angle);
        const double fadeOut = std::cos(angle);
        for (int channel = 0; channel < channels_; ++channel) {
            // At frame 0 the gains are 0 and 1, so the loop opens with the sample that originally
            // followed its last one.
            At(frame, channel) =
                At(frame, channel) * fadeIn + At(loopFrames + frame, channel) * fadeOut;
        }
    }
    samples_.resize(loopFrames * static_cast<std::size_t>(channels_));
}

}  // namespace df::soundgen
