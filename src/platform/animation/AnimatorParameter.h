#pragma once

#include <string>

namespace df {

// A named input of a state machine, with the value it starts from.
struct AnimatorParameter {
    enum class Type { Float, Int, Bool, Trigger };

    std::string name;
    Type type = Type::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // bools and triggers
};

}  // namespace df
