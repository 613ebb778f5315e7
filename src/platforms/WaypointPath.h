#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Vector3.h"

namespace df {

// Eased progress along a path segment: x^a / (x^a + (1 - x)^a) with a = easeAmount + 1, so an
// amount of 0 is linear. x is clamped to [0, 1].
inline float PathEase(float x, float easeAmount) {
    const float t = std::clamp(x, 0.0f, 1.0f);
    const float a = easeAmount + 1;
    const float up = std::pow(t, a);
    const float sum = up + std::pow(1 - t, a);
    return sum > 0 ? up / sum : t;
}

// One frame along the segment that starts at waypoint `from`: wraps the indices, advances
// `percent` by `step` units of travel and returns the eased point reached. A zero-length
// segment is crossed at once. Needs at least one waypoint.
inline Vector3 AdvanceAlongPath(const std::vector<Vector3>& waypoints, int& from, int& to,
                                float& percent, float step, float easeAmount) {
    const int n = static_cast<int>(waypoints.size());
    from %= n;
    to = (from + 1) % n;
    const Vector3 a = waypoints[static_cast<size_t>(from)];
    const Vector3 b = waypoints[static_cast<size_t>(to)];
    const float distance = Vector3::Distance(a, b);
    percent = distance > 0 ? percent + step / distance : 1.0f;
    percent = std::clamp(percent, 0.0f, 1.0f);
    return a + (b - a) * PathEase(percent, easeAmount);
}

}  // namespace df
