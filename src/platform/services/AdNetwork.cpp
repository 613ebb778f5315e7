/*
 * Drives placeholder ads through loading, loaded, showing and closed on the frame clock. Ads
 * register through Track and are held only weakly; OnFrameStart locks those still alive and hands
 * each to Advance, which follows the behaviour set for the ad's format and calls Open or Finish
 * when the ad goes on or off screen. Those two keep showing_ and screen_ in step, and Advance
 * refuses a second ad while one is showing. Show and close requests are flags on the ad, acted on
 * when it is next advanced.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/AdScreen.h"
#include "platform/services/PlaceholderAd.h"

namespace df {
namespace {

constexpr const char* kPlace = "ads.placeholder.";
constexpr const char* kBehaviourNames = "ready, notReady, fail, failToShow, skip";

// Leaves `out` alone when the setting is empty, absent or unknown, so the default already in it
// stands. Only an unknown name is reported.
void ReadBehaviour(const std::string& key, AdBehaviour& out, std::vector<std::string>* problems) {
    const std::string path = kPlace + key;
    const std::string name = Settings::GetString(path, "");
    if (name.empty()) {
        return;
    }
    if (auto b = AdBehaviourFromName(name)) {
        out = *b;
    } else if (problems) {
        problems->push_back(std::string(Settings::kFileName) + ": " + path + ": \"" + name +
                            "\" is not one of " + kBehaviourNames + " (the default is used)");
    }
}

// The value already in `out` is the fallback for a missing setting, so the defaults live in
// Config's initializers alone. Zero is accepted: with loadSeconds 0 the wait is over the first
// time an ad is advanced.
void ReadSeconds(const std::string& key, float& out, std::vector<std::string>* problems) {
    const std::string path = kPlace + key;
    const float v = Settings::GetFloat(path, out);
    if (v < 0) {
        if (problems) {
            problems->push_back(std::string(Settings::kFileName) + ": " + path +
                                ": must not be negative (the default is used)");
        }
        return;
    }
    out = v;
}

}  // namespace

AdNetwork::Config AdNetwork::Config::FromSettings(std::vector<std::string>* problems) {
    Config c;
    ReadBehaviour("interstitial", c.interstitial, problems);
    ReadBehaviour("rewarded", c.rewarded, problems);
    ReadSeconds("loadSeconds", c.loadSeconds, problems);
    ReadSeconds("interstitialSeconds", c.interstitialSeconds, problems);
    ReadSeconds("rewardedSeconds", c.rewardedSeconds, problems);
    c.reward.type = Settings::GetString(std::string(kPlace) + "rewardType", c.reward.type);
    c.reward.amount = Settings::GetFloat(std::string(kPlace) + "rewardAmount",
                                         static_cast<float>(c.reward.amount));
    c.rewardBeforeClose =
        Settings::GetBool(std::string(kPlace) + "rewardBeforeClose", c.rewardBeforeClose);
    return c;
}

AdNetwork::AdNetwork() = default;

AdNetwork::AdNetwork(Config config) : config_(std::move(config)) {}

AdNetwork::~AdNetwork() = default;

AdNetwork* AdNetwork::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AdNetwork>() : nullptr;
}

// An empty function is replaced by one that does nothing. The entry must be queued even so,
// because OnFrameStart sets initialized_ only when the queue holds something, and calling an empty
// std::function would throw.
void AdNetwork::Initialize(std::function<void()> onComplete) {
    if (!onComplete) {
        onComplete = [] {};
    }
    pendingInit_.push_back(std::move(onComplete));
}

void AdNetwork::SetBehaviour(AdFormat format, AdBehaviour behaviour) {
    (format == AdFormat::Interstitial ? config_.interstitial : config_.rewarded) = behaviour;
}

AdBehaviour AdNetwork::behaviour(AdFormat format) const {
    return format == AdFormat::Interstitial ? config_.interstitial : config_.rewarded;
}

PlaceholderAd* AdNetwork::showing() const {
    // The network does not own the ad, so this pointer is good only as long as the ad's owner
    // keeps it.
    return showing_.lock().get();
}

void AdNetwork::PressClose() {
    if (auto ad = showing_.lock()) {
        ad->Close();
    }
}

void AdNetwork::Track(const std::shared_ptr<PlaceholderAd>& ad) {
    ads_.push_back(ad);
}

float AdNetwork::Duration(const PlaceholderAd& ad) const {
    return ad.format() == AdFormat::Rewarded ? config_.rewardedSeconds
                                             : config_.interstitialSeconds;
}

void AdNetwork::OnFrameStart() {
    if (!pendingInit_.empty()) {
        // Set before the callbacks run, so they already see the network as initialized.
        initialized_ = true;
        // Moved out first: a callback that calls Initialize again queues for the next frame and
        // does not change the vector being walked.
        auto calls = std::move(pendingInit_);
        pendingInit_.clear();
        for (auto& call : calls) {
            call();
        }
    }
    // An ad dropped by its owner while on screen takes its panel with it: a panel without
    // its ad could never be closed.
    if (screen_ && showing_.expired()) {
        screen_.reset();
    }
    // Handlers may create and load new ads while these run: work on a held snapshot.
    std::vector<std::shared_ptr<PlaceholderAd>> live;
    for (const auto& weak : ads_) {
        if (auto ad = weak.lock()) {
            live.push_back(std::move(ad));
        }
    }
    // Ended ads are dropped from the list here, before the advance, so one that ends in this frame
    // goes at the next. The snapshot may still hold such an ad; Advance ignores its stage.
    std::erase_if(ads_, [](const auto& weak) {
        auto ad = weak.lock();
        return !ad || ad->stage() == PlaceholderAd::Stage::Closed ||
               ad->stage() == PlaceholderAd::Stage::LoadFailed ||
               ad->stage() == PlaceholderAd::Stage::ShowFailed;
    });
    const float dt = Engine::Current().unscaledDeltaTime();
    for (const auto& ad : live) {
        Advance(*ad, dt);
    }
}

void AdNetwork::Advance(PlaceholderAd& ad, float dt) {
    using Stage = PlaceholderAd::Stage;
    // Looked up afresh each frame, so SetBehaviour also affects ads that are already loading or on
    // screen.
    const AdBehaviour how = behaviour(ad.format());
    switch (ad.stage_) {
        case Stage::Loading:
            // Time adds up even under NotReady. An ad held back for 4 seconds with loadSeconds 1
            // therefore loads on the first frame after a switch to Ready.
            ad.loading_ += dt;
            if (how == AdBehaviour::NotReady || ad.loading_ < config_.loadSeconds) {
                return;
            }
            if (how == AdBehaviour::Fail) {
                ad.stage_ = Stage::LoadFailed;
                ad.OnAdFailedToLoad.Raise("No fill: the placeholder network is set to fail");
            } else {
                // The stage changes before the event, so handlers meet the ad in its new state.
                ad.stage_ = Stage::Loaded;
                ad.OnAdLoaded.Raise();
            }
            // One stage a frame: a show requested by an OnAdLoaded handler is acted on at the next
            // frame.
            return;
        case Stage::Loaded:
            if (!ad.showRequested_) {
                return;
            }
            // Cleared whatever follows. A request turned down because another ad is on screen is
            // dropped, not queued, and has to be made again.
            ad.showRequested_ = false;
            if (IsShowing()) {
                Log::Warning("ads: another ad is on screen; \"" + ad.adUnitId() +
                             "\" stays loaded");
                return;
            }
            if (how == AdBehaviour::FailToShow) {
                ad.stage_ = Stage::ShowFailed;
                Log::Warning("ads: \"" + ad.adUnitId() + "\" failed to show");
                ad.NotifyFailedToShow("The placeholder network is set to fail to show");
                return;
            }
            Open(ad);
            return;
        case Stage::Showing: {
            ad.shown_ += dt;
            const float duration = Duration(ad);
            // The full time is tested first, so a close request in the frame the countdown ends
            // still counts as watched. Under Skip, a 5-second ad closes at 2.5 seconds as not
            // watched, which earns no reward.
            if (ad.shown_ >= duration) {
                Finish(ad, true);
            } else if (ad.closeRequested_ ||
                       (how == AdBehaviour::Skip && ad.shown_ >= duration / 2)) {
                Finish(ad, false);
            } else if (screen_) {
                screen_->SetSecondsLeft(duration - ad.shown_);
            }
            return;
        }
        default:
            return;
    }
}

// Everything is set before OnAdOpening is raised, so its handlers find the ad showing. Without an
// engine the ad still runs its time, but has no panel.
void AdNetwork::Open(PlaceholderAd& ad) {
    ad.stage_ = PlaceholderAd::Stage::Showing;
    ad.shown_ = 0;
    ad.closeRequested_ = false;
    showing_ = ad.weak_from_this();
    if (Engine::HasCurrent()) {
        screen_ = std::make_unique<AdScreen>(ad.format(), ad.adUnitId());
        screen_->SetSecondsLeft(Duration(ad));
    }
    ad.OnAdOpening.Raise();
}

// Both pointers are cleared before any event, so handlers find the screen free. rewardPaid_ is
// also set beforehand, which limits an ad to one reward; a rewarded ad closed early passes
// `watched` as false and pays nothing.
void AdNetwork::Finish(PlaceholderAd& ad, bool watched) {
    ad.stage_ = PlaceholderAd::Stage::Closed;
    showing_.reset();
    screen_.reset();
    const bool pays = watched && ad.format() == AdFormat::Rewarded && !ad.rewardPaid_;
    ad.rewardPaid_ = ad.rewardPaid_ || pays;
    if (pays && config_.rewardBeforeClose) {
        ad.NotifyEarnedReward(config_.reward);
    }
    ad.OnAdClosed.Raise();
    if (pays && !config_.rewardBeforeClose) {
        ad.NotifyEarnedReward(config_.reward);
    }
}

}  // namespace df
