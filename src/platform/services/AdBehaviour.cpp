/*
 * Maps a settings word to an ad behaviour by exact, case-sensitive comparison. Other text, the
 * empty string included, gives nullopt, and the caller decides what then applies.
 */
#include "platform/services/AdBehaviour.h"

namespace df {

std::optional<AdBehaviour> AdBehaviourFromName(const std::string& name) {
    if (name == "ready") {
        return AdBehaviour::Ready;
    }
    if (name == "notReady") {
        return AdBehaviour::NotReady;
    }
    if (name == "fail") {
        return AdBehaviour::Fail;
    }
    if (name == "failToShow") {
        return AdBehaviour::FailToShow;
    }
    if (name == "skip") {
        return AdBehaviour::Skip;
    }
    return std::nullopt;
}

}  // namespace df
