#pragma once

#include <vector>

#include "platform/animation/AnimatorCondition.h"

namespace df {

// A switch from one state (or from any) to another. Sprite animation has nothing to blend,
// so every transition takes effect at once.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 0;  // normalised time of the source state: 1 = the end of its clip
    bool canTransitionToSelf = false;  // any-state transitions only
};

}  // namespace df
