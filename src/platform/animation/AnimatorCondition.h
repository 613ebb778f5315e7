#pragma once

namespace df {

// One test of a parameter that a transition needs to hold.
struct AnimatorCondition {
    enum class Mode { Greater, Less, Equals, NotEquals, True, False, Trigger };

    int parameter = 0;  // index into the controller's parameters
    Mode mode = Mode::Trigger;
    float threshold = 0;  // Greater and Less (float or int); Equals and NotEquals (int)
};

}  // namespace df
