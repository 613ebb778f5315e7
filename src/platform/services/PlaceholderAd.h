#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/services/AdBehaviour.h"
#include "platform/services/AdRequest.h"
#include "platform/services/AdReward.h"

namespace df {

class AdNetwork;

// One ad object of the local network: created for an ad unit, loaded once, shown once. Its
// notifications arrive on the frame loop (at the start of a frame), never inside the call
// that caused them.
class PlaceholderAd : public std::enable_shared_from_this<PlaceholderAd> {
  public:
    enum class Stage { Created, Loading, Loaded, LoadFailed, Showing, ShowFailed, Closed };

    PlaceholderAd(AdFormat format, std::string adUnitId);
    virtual ~PlaceholderAd() = default;
    PlaceholderAd(const PlaceholderAd&) = delete;
    PlaceholderAd& operator=(const PlaceholderAd&) = delete;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    Stage stage() const { return stage_; }

    // Starts loading; the object must be held by a shared_ptr. Loading an object a second
    // time does nothing.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return stage_ == Stage::Loaded; }
    // Puts the ad on screen at the next frame; only a loaded ad shows.
    void Show();
    // The player's close (or skip) button: the ad leaves the screen at the next frame.
    void Close();
    // Seconds the ad has been on screen (unscaled).
    float shownSeconds() const { return shown_; }

  protected:
    // A rewarded ad's own notifications.
    virtual void NotifyFailedToShow(const std::string& /*message*/) {}
    virtual void NotifyEarnedReward(const AdReward& /*reward*/) {}

  private:
    friend class AdNetwork;

    AdFormat format_;
    std::string adUnitId_;
    Stage stage_ = Stage::Created;
    float loading_ = 0;  // seconds since the load started
    float shown_ = 0;
    bool showRequested_ = false;
    bool closeRequested_ = false;
    bool rewardPaid_ = false;
};

}  // namespace df
