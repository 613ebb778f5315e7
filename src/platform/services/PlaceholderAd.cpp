#include "platform/services/PlaceholderAd.h"

#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"

namespace df {

PlaceholderAd::PlaceholderAd(AdFormat format, std::string adUnitId)
    : format_(format), adUnitId_(std::move(adUnitId)) {}

void PlaceholderAd::LoadAd(const AdRequest& /*request*/) {
    if (stage_ != Stage::Created) {
        return;
    }
    stage_ = Stage::Loading;
    AdNetwork* network = AdNetwork::Get();
    if (!network) {
        // Nothing will ever answer: the ad stays not ready, and every caller copes with that.
        Log::Warning("ads: no ad network is running; \"" + adUnitId_ + "\" will not load");
        return;
    }
    network->Track(shared_from_this());
}

void PlaceholderAd::Show() {
    if (stage_ == Stage::Loaded) {
        showRequested_ = true;
    }
}

void PlaceholderAd::Close() {
    if (stage_ == Stage::Showing) {
        closeRequested_ = true;
    }
}

}  // namespace df
