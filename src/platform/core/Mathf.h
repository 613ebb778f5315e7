#pragma once

namespace df {

// Scalar helpers with the game's conventions (the sign of 0 is +1; single precision).
class Mathf {
  public:
    static constexpr float PI = 3.14159265f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float Infinity = __builtin_huge_valf();
    static constexpr float Epsilon = 1.401298e-45f;

    static constexpr float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
    static constexpr float Abs(float v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Clamp(float v, float lo, float hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float v) {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta);
    // v wrapped into [0, length).
    static float Repeat(float v, float length);
    static float PingPong(float v, float length);
    // Hermite interpolation from `from` to `to` by t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    // The critically damped smoothing (Game Programming Gems 4) used by the hero and camera.
    // `velocity` is the caller's state; there is no speed limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime);
    // Degrees counter-clockwise from +x.
    static float Atan2Deg(float y, float x);
    static bool Approximately(float a, float b);
    static float Sqrt(float v);
    static float Sin(float rad);
    static float Cos(float rad);
    static float Round(float v);
    static int RoundToInt(float v);
    static int FloorToInt(float v);
    static int CeilToInt(float v);
};

}  // namespace df
