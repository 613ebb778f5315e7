#pragma once

#include <string>
#include <vector>

#include "Clip.h"

namespace df::soundgen {

// What a finished clip must be before it ships: audible, unclipped, centred, starting and
// ending on silence, or, for a loop, joining its end to its start without a jump.
class ClipCheck {
  public:
    struct Rules {
        bool loops = false;
        double minSeconds = 0.0;
        double maxSeconds = 0.0;  // zero: no limit
    };

    // Each problem is a sentence to follow the clip's name; none when the clip is fine.
    static std::vector<std::string> Problems(const Clip& clip, const Rules& rules);
};

}  // namespace df::soundgen
