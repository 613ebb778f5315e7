#pragma once

namespace df::soundgen {

enum class FilterMode { None, LowPass, HighPass, BandPass };

// A two-pole state-variable filter. This form stays stable while its cutoff sweeps every
// sample, which the zaps and explosions need.
class Filter {
  public:
    // Resonance is the filter's Q: 0.707 is flat, higher rings at the cutoff.
    Filter(FilterMode mode, double resonance);

    double Process(double input, double cutoffHz);

  private:
    void Tune(double cutoffHz);

    FilterMode mode_;
    double damping_;
    double cutoff_ = -1.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double state1_ = 0.0;
    double state2_ = 0.0;
};

}  // namespace df::soundgen
