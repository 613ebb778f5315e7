#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace df {

// A moment of the device's local civil time, to the millisecond. Arithmetic is on the civil
// fields, as the reward timers were designed: a daylight-saving change is not corrected for.
class DateTime {
  public:
    static constexpr std::int64_t kSecond = 1000;
    static constexpr std::int64_t kMinute = 60 * kSecond;
    static constexpr std::int64_t kHour = 60 * kMinute;
    static constexpr std::int64_t kDay = 24 * kHour;

    DateTime() = default;
    // Fields out of their range carry over (month 13 is January of the next year).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    static DateTime FromMilliseconds(std::int64_t sinceEpoch) { return DateTime(sinceEpoch); }

    // Milliseconds since 1970-01-01 00:00:00 of the same civil calendar.
    std::int64_t milliseconds() const { return ms_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    // Midnight at the start of the same day.
    DateTime Date() const;
    DateTime Add(std::int64_t milliseconds) const { return DateTime(ms_ + milliseconds); }

    // "2026-12-26 10:00:00": whole seconds, the form the store keeps.
    std::string ToString() const;
    // The form ToString writes; nothing else (a date that does not exist is refused too).
    static std::optional<DateTime> Parse(const std::string& text);

    friend std::int64_t operator-(const DateTime& a, const DateTime& b) { return a.ms_ - b.ms_; }
    friend bool operator==(const DateTime& a, const DateTime& b) = default;
    friend auto operator<=>(const DateTime& a, const DateTime& b) = default;

  private:
    explicit DateTime(std::int64_t ms) : ms_(ms) {}
    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil CivilDate() const;
    std::int64_t MillisecondOfDay() const;

    std::int64_t ms_ = 0;
};

}  // namespace df
