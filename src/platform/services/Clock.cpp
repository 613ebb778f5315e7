/*
 * Tells the time from one replaceable source function plus an offset in hours. Both are globals
 * shared by the whole process, so a switch affects every later call of Now until it is changed
 * again or Reset restores the frame clock.
 */
#include "platform/services/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/Engine.h"

namespace df {
namespace {

DateTime FrameClockNow() {
    // Floored to whole milliseconds: 1.2345 seconds after start-up adds 1234.
    const double seconds = Engine::HasCurrent() ? Engine::Current().realtimeSinceStartup() : 0;
    return Clock::FrameClockStart().Add(
        static_cast<std::int64_t>(std::floor(seconds * DateTime::kSecond)));
}

DateTime WallClockNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Before 1970 the remainder is negative; adding 1000 below brings -1 to 999.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm counts years from 1900 and months from 0, hence the two additions.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec,
                               static_cast<int>(ms < 0 ? ms + 1000 : ms));
}

Clock::Source g_clockSource = FrameClockNow;
double g_clockOffsetHours = 0;

}  // namespace

DateTime Clock::FrameClockStart() {
    return DateTime::FromParts(2026, 1, 5, 10, 0, 0);
}

DateTime Clock::Now() {
    // SetSource accepts an empty function; it means the frame clock here, as calling it would
    // throw.
    const DateTime base = g_clockSource ? g_clockSource() : FrameClockNow();
    // Fractions and negative hours work: -0.5 moves the time back by 1,800,000 ms.
    return base.Add(static_cast<std::int64_t>(std::llround(g_clockOffsetHours * DateTime::kHour)));
}

void Clock::UseWallClock() {
    g_clockSource = WallClockNow;
}

void Clock::UseFrameClock() {
    g_clockSource = FrameClockNow;
}

void Clock::SetSource(Source source) {
    g_clockSource = std::move(source);
}

void Clock::SetOffsetHours(double hours) {
    g_clockOffsetHours = hours;
}

double Clock::offsetHours() {
    return g_clockOffsetHours;
}

void Clock::Reset() {
    g_clockSource = FrameClockNow;
    g_clockOffsetHours = 0;
}

}  // namespace df
