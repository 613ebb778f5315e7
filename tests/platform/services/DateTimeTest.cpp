#include <gtest/gtest.h>

#include <string>

#include "platform/services/Clock.h"
#include "platform/services/DateTime.h"

namespace df::test {
namespace {

// What the store keeps must read back as the same moment, across month, leap-day and year
// ends, and before 1970.
TEST(DateTimeTest, TheStoredTextReadsBackAsTheSameMoment) {
    for (const char* text : {"2026-01-05 10:00:00", "2028-02-29 23:59:59", "2026-12-31 23:59:59",
                             "1969-12-31 00:00:01", "2000-03-01 00:00:00"}) {
        const std::optional<DateTime> t = DateTime::Parse(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(t->ToString(), text);
    }
    const DateTime t = DateTime::FromParts(2026, 12, 31, 23, 59, 59);
    EXPECT_EQ(t.Add(DateTime::kSecond).ToString(), "2027-01-01 00:00:00");
    EXPECT_EQ(t.Date().ToString(), "2026-12-31 00:00:00");
}

TEST(DateTimeTest, TextThatIsNotAMomentIsRefused) {
    for (const char* text :
         {"", "yesterday", "2026-1-5 10:00:00", "2026-01-05T10:00:00", "2026-02-29 10:00:00",
          "2026-13-01 10:00:00", "2026-01-05 24:00:00", "2026-01-05 10:00:00 ",
          "2026-01-05 10:60:00", "+026-01-05 10:00:00"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

// Headless runs and tests see a clock that starts at a fixed moment, moved by the offset the
// command line gives.
TEST(ClockTest, TheOffsetMovesTheClockByWholeAndPartHours) {
    Clock::Reset();
    EXPECT_EQ(Clock::Now(), Clock::FrameClockStart());
    Clock::SetOffsetHours(24);
    EXPECT_EQ(Clock::Now().ToString(), "2026-01-06 10:00:00");
    Clock::SetOffsetHours(-1.5);
    EXPECT_EQ(Clock::Now().ToString(), "2026-01-05 08:30:00");
    Clock::Reset();
}

}  // namespace
}  // namespace df::test
