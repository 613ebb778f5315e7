#pragma once

#include <string>

namespace df {

// A node of the state machine: which clip plays, how fast, and whether it loops.
struct AnimatorState {
    static constexpr int kNoClip = -1;

    std::string name;
    int clip = kNoClip;  // index into the controller's clips
    float speed = 1;
    bool loop = true;
};

}  // namespace df
