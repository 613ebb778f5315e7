#pragma once

#include <string>

namespace df {

// What a rewarded ad says the player earned.
struct AdReward {
    std::string type;
    double amount = 0;
};

}  // namespace df
