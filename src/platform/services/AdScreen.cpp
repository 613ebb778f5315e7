/*
 * Builds the full-screen panel of a placeholder ad and takes it down again. The constructor lays
 * out labels and a button under one root object, and the destructor destroys that root. The button
 * does not remove the panel itself: it asks the current AdNetwork to close the ad, and the network
 * drops this screen when the ad finishes.
 */
#include "platform/services/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ScreenBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace df {
namespace {

constexpr Color kBackdrop{0.04f, 0.05f, 0.1f, 0.94f};
constexpr Color kTitleColor = Color::white();
constexpr Color kNoteColor{0.65f, 0.68f, 0.75f, 1};
constexpr Color kCountdownColor{1, 0.84f, 0.3f, 1};
// countdownText returns a reference, so its empty case needs a string that outlives the call.
const std::string kEmpty;
// Frame times summed in floats fall a hair short of whole seconds.
constexpr float kRoundingSlack = 1e-3f;

}  // namespace

AdScreen::AdScreen(AdFormat format, const std::string& adUnitId) : format_(format) {
    const bool rewarded = format == AdFormat::Rewarded;
    GameObject* root =
        ScreenBuilder::Panel(rewarded ? "Rewarded Ad" : "Interstitial Ad", kSortOrder, kBackdrop);
    root_ = root;
    ScreenBuilder::Label(root, "Title", {0.5f, 0.3f}, {1100, 90},
                         rewarded ? "Rewarded video" : "Advertisement", 60, kTitleColor);
    ScreenBuilder::Label(root, "Unit", {0.5f, 0.42f}, {1100, 40},
                         "placeholder ad - " + (adUnitId.empty() ? "no ad unit" : adUnitId), 24,
                         kNoteColor);
    countdown_ =
        ScreenBuilder::Label(root, "Countdown", {0.5f, 0.56f}, {1000, 60}, "", 40, kCountdownColor);
    // The lambda captures nothing and looks up the network when pressed, so it holds no pointer
    // that could go stale.
    close_ = ScreenBuilder::Button(root, "Close", {1, 0}, {-30, 30}, {200, 70},
                                   rewarded ? "Skip" : "Close", [] {
                                       if (AdNetwork* n = AdNetwork::Get()) {
                                           n->PressClose();
                                       }
                                   });
}

AdScreen::~AdScreen() {
    if (root_ && Engine::HasCurrent()) {
        Engine::Current().Destroy(root_.get());
    }
}

void AdScreen::SetSecondsLeft(float seconds) {
    if (!countdown_) {
        return;
    }
    // Rounds up, so 2.4 seconds reads as 3 and the text reaches 0 only at the very end. The slack
    // comes off first: 2.0004 left shows 2, where a plain ceil would show 3.
    const int whole = static_cast<int>(std::ceil(std::max(seconds - kRoundingSlack, 0.0f)));
    countdown_->SetText((format_ == AdFormat::Rewarded ? "Reward in " : "Closes in ") +
                        std::to_string(whole));
}

const std::string& AdScreen::countdownText() const {
    return countdown_ ? countdown_->text : kEmpty;
}

}  // namespace df
