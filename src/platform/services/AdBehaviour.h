#pragma once

#include <optional>
#include <string>

namespace df {

// The two kinds of advertisement the local network serves.
enum class AdFormat { Interstitial, Rewarded };

// How the local network's placeholder ads behave, set per format from the settings or by a
// test.
enum class AdBehaviour {
    Ready,       // loads after a short while; shows its countdown; a rewarded one pays at the end
    NotReady,    // a load never completes
    Fail,        // a load fails (no fill)
    FailToShow,  // loads, but showing it fails
    Skip,        // loads and shows, but is closed halfway, as a player skipping it would
};

// "ready", "notReady", "fail", "failToShow", "skip"; nullopt for anything else.
std::optional<AdBehaviour> AdBehaviourFromName(const std::string& name);

}  // namespace df
