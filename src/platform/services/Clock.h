#pragma once

#include <functional>

#include "platform/services/DateTime.h"

namespace df {

// The local date and time as the game sees it. A window reads the device's clock; headless
// runs and tests get a clock that starts at a fixed moment and runs with the frames, so a
// replay does the same every time. `--clock-offset HOURS` moves either, which is how the
// 24-hour rules are tried without waiting.
class Clock {
  public:
    using Source = std::function<DateTime()>;

    // 2026-01-05 10:00:00, a Monday morning.
    static DateTime FrameClockStart();

    // The source's moment plus the offset.
    static DateTime Now();
    static void UseWallClock();
    // FrameClockStart() plus the engine's time since start-up (0 without an engine).
    static void UseFrameClock();
    // Tests: any source.
    static void SetSource(Source source);
    static void SetOffsetHours(double hours);
    static double offsetHours();
    // The frame clock, no offset.
    static void Reset();
};

}  // namespace df
