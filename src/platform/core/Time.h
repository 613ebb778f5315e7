#pragma once

namespace df {

// The current engine's clocks, for game code.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled game clock in seconds.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float realtimeSinceStartup();
    static long frameCount();
};

}  // namespace df
