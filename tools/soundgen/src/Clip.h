#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace df::soundgen {

// A buffer of samples in full scale (-1..1), mono or interleaved stereo, at the one sample
// rate every generated file uses. Mixing past the end grows it.
class Clip {
  public:
    static constexpr int kSampleRate = 44100;
    using PanGains = std::array<double, 2>;

    explicit Clip(int channels, std::size_t frames = 0);

    int Channels() const { return channels_; }
    std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
    static std::size_t FramesFor(double seconds);

    double At(std::size_t frame, int channel) const;
    double& At(std::size_t frame, int channel);
    const std::vector<double>& Samples() const { return samples_; }

    // Gains that place a mono sound at pan -1 (left) .. 1 (right); a mono clip ignores pan.
    PanGains Pan(double pan) const;
    void Grow(std::size_t frames);
    void Mix(std::size_t frame, double value, const PanGains& gains);
    void MixClip(const Clip& other, std::size_t atFrame, double gain);

    double Peak() const;
    double Rms() const;
    void Scale(double gain);
    // Scales so the loudest sample sits at this level; a silent clip stays silent.
    void NormalisePeak(double dbfs);
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // Drops the frames at the end that stay below this level.
    void TrimEnd(double level);
    // Passes every sample through f, one by one.
    template <typename F>
    void Transform(F f) {
        for (double& sample : samples_) {
            sample = f(sample);
        }
    }

    // For loops of notes: whatever rings past the loop's end is added back at its start, as it
    // would be heard when the loop comes round again.
    void FoldTail(std::size_t loopFrames);
    // For loops of steady sound: the part past the loop's end is crossfaded over the start, so
    // the last sample leads straight into the first.
    void CrossfadeTail(std::size_t loopFrames);

  private:
    int channels_;
    std::vector<double> samples_;
};

}  // namespace df::soundgen
