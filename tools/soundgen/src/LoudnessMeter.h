#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "Clip.h"

namespace df::soundgen {

// Integrated loudness in LUFS, measured the way ITU-R BS.1770 does: each channel through the
// K-weighting filters, mean squares over 400 ms blocks that overlap by three quarters, blocks
// below -70 LUFS dropped, then those more than 10 LU below the rest dropped too. Channels all
// weigh 1, as left and right do there. Samples go in frame by frame, so a caller can meter a
// shaped version of a clip without making it.
class LoudnessMeter {
  public:
    struct Biquad {
        double b0 = 1.0;
        double b1 = 0.0;
        double b2 = 0.0;
        double a1 = 0.0;
        double a2 = 0.0;
    };
    // What a clip too quiet for any block to pass the absolute gate reads.
    static constexpr double kSilence = -200.0;

    // The two K-weighting stages (a high shelf, then a high-pass) at this sample rate.
    static std::array<Biquad, 2> KWeighting(double sampleRate);
    static double Integrated(const Clip& clip);

    explicit LoudnessMeter(int channels, double sampleRate = Clip::kSampleRate);
    // One sample per channel.
    void Push(const double* frame);
    // A clip shorter than one block is measured as one block of its own length.
    double Integrated() const;

  private:
    struct Stage {
        Biquad filter;
        double z1 = 0.0;
        double z2 = 0.0;
        double Process(double input);
    };

    int channels_;
    std::size_t hopFrames_;
    std::vector<std::array<Stage, 2>> weighting_;  // per channel
    double hopEnergy_ = 0.0;                       // weighted squares summed over channels
    std::size_t hopFill_ = 0;
    std::vector<double> hops_;  // mean square of each finished 100 ms hop
};

}  // namespace df::soundgen
