#pragma once

#include <cstdint>
#include <string>

namespace df {

// One row of a leaderboard as the game services report it.
struct LeaderboardScore {
    std::int64_t value = 0;
    int rank = 0;
    std::string userName;
};

}  // namespace df
