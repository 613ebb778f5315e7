#pragma once

#include <vector>

namespace df::test {

// The sanitizer build plays a whole level some twenty times slower; its tables of shipped
// levels keep the first level and every fifth (each world's middle and its boss), which run
// every kind of piece, and leave the rest to the optimised build.
template <class T, class LevelOf>
std::vector<T> ShippedLevelSample(const std::vector<T>& all, LevelOf levelOf) {
#ifdef DARTFALL_SANITIZED
    std::vector<T> kept;
    for (const T& item : all) {
        const int level = levelOf(item);
        if (level == 1 || level % 5 == 0) {
            kept.push_back(item);
        }
    }
    return kept;
#else
    (void)levelOf;
    return all;
#endif
}

}  // namespace df::test
