#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

// The game's one random source (xoshiro128**), seeded once per run so that a seed and an
// input script replay the same game.
class Random {
  public:
    static void InitState(std::uint32_t seed);
    // In [min, max], both ends included.
    static float Range(float min, float max);
    // In [min, max): the upper end excluded (min when max <= min).
    static int Range(int min, int max);
    // In [min, max], both ends included.
    static int RangeInclusive(int min, int max);
    // In [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
    template <class T>
    static const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
    }

  private:
    static std::uint32_t Next();
};

}  // namespace df
