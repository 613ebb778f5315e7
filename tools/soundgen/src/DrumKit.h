#pragma once

#include <vector>

#include "Tone.h"

namespace df::soundgen {

// The synthesised kit every tune shares, one letter per drum:
// k kick, s snare, h closed hat, o open hat, c crash, p clap, t low tom, m high tom,
// b shaker. Upper case plays the same drum accented.
class DrumKit {
  public:
    static constexpr double kAccent = 1.4;

    // The layers of one hit, or nullptr when the letter is no drum.
    static const std::vector<Tone>* Find(char letter);
};

}  // namespace df::soundgen
