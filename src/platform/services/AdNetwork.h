#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/AdBehaviour.h"
#include "platform/services/AdReward.h"

namespace df {

class AdScreen;
class PlaceholderAd;

// The local advertising network: no outside service, an in-game placeholder instead. Ads load
// after a short while, show a full-screen panel with a countdown drawn by the UI toolkit, and
// report what the player did. It runs on the unscaled frame clock, so ads work the same while
// the game is paused (time scale 0), and it pauses nothing itself.
//
// Add one to the engine; ad objects find it through Get(). Without one, ads never load.
class AdNetwork : public EngineSystem {
  public:
    struct Config {
        AdBehaviour interstitial = AdBehaviour::Ready;
        AdBehaviour rewarded = AdBehaviour::Ready;
        float loadSeconds = 1;
        float interstitialSeconds = 3;
        float rewardedSeconds = 5;
        AdReward reward{"coins", 1};
        // The reward is reported before the close (else just after it).
        bool rewardBeforeClose = true;

        // From the settings "ads.placeholder.*"; a bad value is reported and the default kept.
        static Config FromSettings(std::vector<std::string>* problems = nullptr);
    };

    AdNetwork();
    explicit AdNetwork(Config config);
    ~AdNetwork() override;

    // The current engine's network, or nullptr.
    static AdNetwork* Get();

    // Starts the network once; `onComplete` runs at the next frame.
    void Initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }

    Config& config() { return config_; }
    void SetBehaviour(AdFormat format, AdBehaviour behaviour);
    AdBehaviour behaviour(AdFormat format) const;

    // The ad on screen, or nullptr.
    PlaceholderAd* showing() const;
    bool IsShowing() const { return showing() != nullptr; }
    // What the screen's close/skip button does.
    void PressClose();
    // The placeholder's panel while an ad is on screen (tests, screenshots).
    const AdScreen* screen() const { return screen_.get(); }

    void OnFrameStart() override;

    // Called by ad objects.
    void Track(const std::shared_ptr<PlaceholderAd>& ad);

  private:
    void Advance(PlaceholderAd& ad, float dt);
    void Open(PlaceholderAd& ad);
    void Finish(PlaceholderAd& ad, bool watched);
    float Duration(const PlaceholderAd& ad) const;

    Config config_;
    bool initialized_ = false;
    std::vector<std::function<void()>> pendingInit_;
    std::vector<std::weak_ptr<PlaceholderAd>> ads_;
    std::weak_ptr<PlaceholderAd> showing_;
    std::unique_ptr<AdScreen> screen_;
};

}  // namespace df
