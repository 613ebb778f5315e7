#pragma once

#include "Clip.h"

namespace df::soundgen {

// A feedback delay; on a stereo clip the repeats bounce left and right.
class Echo {
  public:
    Echo(double delaySeconds, double feedback, double mix);

    // For loops: the echoes of the loop's end sound again at its start, as when it repeats.
    void ApplyLooped(Clip& clip) const;
    // For one-shots: the clip grows until the repeats have died away.
    void ApplyWithTail(Clip& clip) const;

  private:
    void Run(Clip& clip, bool looped) const;

    double delaySeconds_;
    double feedback_;
    double mix_;
};

}  // namespace df::soundgen
