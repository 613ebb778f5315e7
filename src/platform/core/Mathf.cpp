/*
 * Scalar motion, wrapping and rounding helpers that need the maths library or several steps. They
 * keep no state of their own; SmoothDamp carries its motion between calls in the caller's
 * velocity.
 */
#include "platform/core/Mathf.h"

#include <cmath>

namespace df {

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float v, float length) {
    // Rounding down makes negative values wrap upwards: -1 with length 4 gives -1 + 4 = 3. The
    // clamp catches rounding errors at the ends.
    return Clamp(v - std::floor(v / length) * length, 0.0f, length);
}

float Mathf::PingPong(float v, float length) {
    // One period is there and back: 5 with length 3 stays 5 within 6, then 3 - |5 - 3| = 1.
    const float t = Repeat(v, length * 2);
    return length - Abs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Never overshoot: landing past the target snaps onto it.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float Mathf::Atan2Deg(float y, float x) {
    return std::atan2(y, x) * Rad2Deg;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger value; the tiny floor lets 0 equal 0 under the strict
    // comparison.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8);
}

float Mathf::Sqrt(float v) {
    return std::sqrt(v);
}
float Mathf::Sin(float rad) {
    return std::sin(rad);
}
float Mathf::Cos(float rad) {
    return std::cos(rad);
}
float Mathf::Round(float v) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return std::nearbyint(v);
}
int Mathf::RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
int Mathf::FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
int Mathf::CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

}  // namespace df
