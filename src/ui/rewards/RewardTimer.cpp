#include "ui/rewards/RewardTimer.h"

#include "platform/core/Log.h"
#include "platform/services/Clock.h"
#include "platform/store/PersistentStore.h"

namespace df {
namespace {
// More than this since the claim and the next reward is due.
constexpr std::int64_t kRewardWait = DateTime::kDay - DateTime::kSecond;
constexpr const char* kStoreName = "store";
}  // namespace

bool RewardTimer::StoredAvailable() const {
    return PersistentStore::Instance().GetInt(keys_.available, 1) == 1;
}

bool RewardTimer::HasClaimTime() const {
    return PersistentStore::Instance().HasKey(keys_.lastTime);
}

int RewardTimer::NextIndex() const {
    const int next = PersistentStore::Instance().GetInt(keys_.nextDay, 0);
    if (next < 0 || next >= kDays) {
        Log::Warning(std::string(kStoreName) + ": " + keys_.nextDay + ": " + std::to_string(next) +
                     " is not a day of the reward table (0 to 6); day 0 is used");
        return 0;
    }
    return next;
}

int RewardTimer::LastIndex() const {
    return (NextIndex() + kDays - 1) % kDays;
}

std::string RewardTimer::TwoDigits(int value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

std::string RewardTimer::CountdownText(std::int64_t elapsed) {
    // Today at 23:59:59 less the time since the claim: the clock face of the time left.
    const DateTime t = DateTime::FromParts(2000, 1, 1, 23, 59, 59).Add(-elapsed);
    return "Next Reward in :  " + TwoDigits(t.hour()) + " : " + TwoDigits(t.minute()) + " : " +
           TwoDigits(t.second());
}

std::string RewardTimer::Countdown(bool& due) {
    due = false;
    PersistentStore& store = PersistentStore::Instance();
    const std::string text = store.GetString(keys_.lastTime, "");
    const std::optional<DateTime> claimed = DateTime::Parse(text);
    const DateTime now = Clock::Now();
    if (!claimed) {
        Log::Warning(
            std::string(kStoreName) + ": " + keys_.lastTime + ": \"" + text +
            "\" is not a date and time (YYYY-MM-DD HH:MM:SS); the reward is offered again");
        MakeAvailable();
        due = true;
        return kAvailableText;
    }
    std::int64_t elapsed = now - *claimed;
    if (elapsed < 0) {
        // The wait runs from the claim, whatever the clock says now: the face stays full
        // until the clock passes the claim again.
        if (!warnedClockBack_) {
            Log::Warning(std::string(kStoreName) + ": " + keys_.lastTime + ": the claim at " +
                         text + " is later than the clock (" + now.ToString() +
                         "); the next reward waits for a day after it");
            warnedClockBack_ = true;
        }
        elapsed = 0;
    }
    if (elapsed > kRewardWait) {
        MakeAvailable();
        due = true;
    }
    return CountdownText(elapsed);
}

void RewardTimer::MakeAvailable() {
    PersistentStore& store = PersistentStore::Instance();
    store.SetInt(keys_.available, 1);
    store.Flush();
}

void RewardTimer::StoreClaim(int day) {
    PersistentStore& store = PersistentStore::Instance();
    store.SetInt(keys_.reward, 1);
    store.SetInt(keys_.lastDay, day);
    // A reward that fell due and is claimed under a clock set back must not let the next one
    // fall due early: no claim counts from earlier than a day after the one before it.
    DateTime stamp = Clock::Now();
    if (const std::optional<DateTime> before = DateTime::Parse(store.GetString(keys_.lastTime, ""));
        before && before->Add(DateTime::kDay) > stamp) {
        stamp = before->Add(DateTime::kDay);
    }
    store.SetString(keys_.lastTime, stamp.ToString());
    store.Flush();
}

void RewardTimer::StoreNext(int day) {
    PersistentStore& store = PersistentStore::Instance();
    store.SetInt(keys_.available, 0);
    store.Flush();
    store.SetInt(keys_.nextDay, day >= 0 && day < kDays - 1 ? day + 1 : 0);
    Log::Info(keys_.nextDay + " :" + std::to_string(store.GetInt(keys_.nextDay, 0)));
    store.Flush();
}

}  // namespace df
