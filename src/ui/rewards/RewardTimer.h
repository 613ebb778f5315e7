#pragma once

#include <string>

#include "platform/services/DateTime.h"

namespace df {

// The 24-hour clock both reward panels share, over their own keys of the store. Every read
// goes to the store; nothing is cached between frames.
class RewardTimer {
  public:
    static constexpr int kDays = 7;
    static inline const std::string kAvailableText = "Reward Is Available !";

    struct Keys {
        std::string available;
        std::string lastTime;
        std::string nextDay;
        std::string lastDay;
        std::string reward;
    };

    explicit RewardTimer(Keys keys) : keys_(std::move(keys)) {}

    const Keys& keys() const { return keys_; }
    bool StoredAvailable() const;
    bool HasClaimTime() const;
    // The stored next index, 0-6; anything else is reported and read as 0.
    int NextIndex() const;
    // The index claimed last: the one before the next, the seventh after a wrap.
    int LastIndex() const;

    // The status line while the reward waits out its 24 hours, from the stored claim time.
    // Sets `due` (and stores the reward as available) once more than 23:59:59 have passed.
    // A claim time later than the clock (the clock was set back) keeps the reward locked until
    // a day after the claim, so turning the clock back and forth never pays twice; a claim
    // time that cannot be read offers the reward again rather than locking it for good.
    std::string Countdown(bool& due);

    // The claim: the claim time and day, then the next index; the store is flushed after
    // each step as the panels always did. The claim time is now, or a day after the claim
    // before it when the clock is behind that.
    void StoreClaim(int day);
    void StoreNext(int day);

    // "Next Reward in :  23 : 59 : 59" for `elapsed` milliseconds since the claim.
    static std::string CountdownText(std::int64_t elapsed);
    static std::string TwoDigits(int value);

  private:
    void MakeAvailable();

    Keys keys_;
    bool warnedClockBack_ = false;
};

}  // namespace df
