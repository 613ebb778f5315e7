#pragma once

#include <string>

#include "platform/services/PlaceholderAd.h"

namespace df {

// A full-screen ad shown between play. It closes when the player closes it or when its
// countdown ends.
class InterstitialAd : public PlaceholderAd {
  public:
    explicit InterstitialAd(std::string adUnitId)
        : PlaceholderAd(AdFormat::Interstitial, std::move(adUnitId)) {}
};

}  // namespace df
