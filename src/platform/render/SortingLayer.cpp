/*
 * Maps sorting layer names to their positions in one fixed list, where a lower index lies further
 * back; the match is exact, including case.
 */
#include "platform/render/SortingLayer.h"

namespace df {
namespace {
const std::vector<std::string> kNames = {"Background", "Far",        "Middle", "Default",
                                         "Platform",   "Item",       "Enemy",  "Player",
                                         "Effect",     "Foreground", "Top"};
// Must stay the zero-based position of "Default" in kNames.
constexpr int kDefaultIndex = 3;
}  // namespace

const std::vector<std::string>& SortingLayer::Names() {
    return kNames;
}

int SortingLayer::IndexOf(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return kDefaultIndex;
}

int SortingLayer::DefaultIndex() {
    return kDefaultIndex;
}

}  // namespace df
