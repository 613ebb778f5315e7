/*
 * Converts between one count of milliseconds and calendar fields, with no time zone involved.
 * FromParts goes through DaysFromCivil, and the getters come back through CivilDate and
 * MillisecondOfDay. These rest on FloorDiv, so that moments before 1970 split into day and time
 * correctly.
 */
#include "platform/services/DateTime.h"

#include <cstdio>

namespace df {
namespace {

// Rounds down where C++ division rounds towards zero. One millisecond before 1970 is thus day -1,
// not day 0. `b` must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01 this is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1 to 12, or the table is read out of bounds; Parse tests the month before calling
// this.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // Folds months into years: month 0 of 2026 gives 24311 months, so year 2025 and month 12.
    const std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
    const std::int64_t y = FloorDiv(months, 12);
    const int m = static_cast<int>(months - y * 12) + 1;
    // The day is added to the first of the month, so 31 April becomes 1 May.
    const std::int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
    return DateTime(days * kDay + hour * kHour + minute * kMinute + second * kSecond + millisecond);
}

DateTime::Civil DateTime::CivilDate() const {
    const std::int64_t z = FloorDiv(ms_, kDay) + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The three corrections take out leap days before the division by 365. The last day of an era,
    // 146096, gives 145999 / 365 = 399 and so stays within the era.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), m, d};
}

std::int64_t DateTime::MillisecondOfDay() const {
    // Never negative: for -1 the floored day is -1, leaving 86,399,999.
    return ms_ - FloorDiv(ms_, kDay) * kDay;
}

int DateTime::year() const {
    return CivilDate().year;
}
int DateTime::month() const {
    return CivilDate().month;
}
int DateTime::day() const {
    return CivilDate().day;
}
int DateTime::hour() const {
    return static_cast<int>(MillisecondOfDay() / kHour);
}
int DateTime::minute() const {
    return static_cast<int>(MillisecondOfDay() % kHour / kMinute);
}
int DateTime::second() const {
    return static_cast<int>(MillisecondOfDay() % kMinute / kSecond);
}
int DateTime::millisecond() const {
    return static_cast<int>(MillisecondOfDay() % kSecond);
}

DateTime DateTime::Date() const {
    return DateTime(FloorDiv(ms_, kDay) * kDay);
}

std::string DateTime::ToString() const {
    const Civil c = CivilDate();
    char buf[48];
    // Years 0 to 9999 give the 19 characters Parse accepts.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, hour(),
                  minute(), second());
    return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    // Exactly "YYYY-MM-DD HH:MM:SS", digit for digit.
    static constexpr const char* kPattern = "dddd-dd-dd dd:dd:dd";
    const std::string pattern = kPattern;
    if (text.size() != pattern.size()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) {
            return std::nullopt;
        }
    }
    // Relies on the pattern check above: each character read here is a digit.
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) {
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = num(0, 4);
    const int mo = num(5, 2);
    const int d = num(8, 2);
    const int h = num(11, 2);
    const int mi = num(14, 2);
    const int s = num(17, 2);
    // Needed because FromParts would carry 2026-02-30 over to 2 March instead of refusing it.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    return FromParts(y, mo, d, h, mi, s);
}

}  // namespace df
