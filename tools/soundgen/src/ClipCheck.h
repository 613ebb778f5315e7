#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Clip.h"

namespace df::soundgen {

// What a finished clip must be before it ships: audible, unclipped, centred, at its level,
// starting and ending on silence, or, for a loop, joining its end to its start without a jump
// or a kink.
class ClipCheck {
  public:
    struct Rules {
        bool loops = false;
        double minSeconds = 0.0;
        double maxSeconds = 0.0;                        // zero: no limit
        std::optional<double> peakDbfs = std::nullopt;  // the loudest sample sits here
        std::optional<double> lufs = std::nullopt;      // integrated loudness
        double lufsTolerance = 1.0;
    };
    // A loudest sample this close to its level counts as on it.
    static constexpr double kPeakToleranceDb = 0.05;

    // What was measured, for the generator to print.
    struct Figures {
        double seconds = 0.0;
        double peakDbfs = 0.0;
        double lufs = 0.0;
        // Loops: the jump between the last sample and the first, and the change of slope
        // there, each with the most the samples around the seam allow.
        double seamJump = 0.0;
        double seamJumpLimit = 0.0;
        double seamBend = 0.0;
        double seamBendLimit = 0.0;
    };
    struct Report {
        Figures figures;
        std::vector<std::string> problems;  // each a sentence to follow the clip's name
    };

    static Report Check(const Clip& clip, const Rules& rules);
    static std::vector<std::string> Problems(const Clip& clip, const Rules& rules) {
        return Check(clip, rules).problems;
    }
};

}  // namespace df::soundgen
