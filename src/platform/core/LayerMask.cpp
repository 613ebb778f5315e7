/*
 * Translates between layer names, layer numbers 0 to 31 and bit masks. Lookups in both directions
 * read one table shared by the whole program, which SetLayerNames overwrites in full. Masks hold
 * bits rather than names, so a mask built earlier keeps its value when the names change.
 */
#include "platform/core/LayerMask.h"

#include <array>

namespace df {
namespace {

// Matches the 32 bits of LayerMask::value, so each index found in the table is a valid shift.
constexpr int kLayerCount = 32;

// Being local to the function, the table is built on first use, so it is ready even for a caller
// that runs during static initialization.
std::array<std::string, kLayerCount>& Names() {
    // The project's layers; the game reads them by name.
    static std::array<std::string, kLayerCount> names = {"Default",
                                                         "TransparentFX",
                                                         "Ignore Raycast",
                                                         "",
                                                         "Water",
                                                         "UI",
                                                         "",
                                                         "",
                                                         "Ground",
                                                         "Platform",
                                                         "Enemies",
                                                         "Player",
                                                         "IgnoreAll",
                                                         "HidingZone",
                                                         "Projectile",
                                                         "Item",
                                                         "Trigger",
                                                         "Effect",
                                                         "Boss",
                                                         "",
                                                         "",
                                                         "",
                                                         "",
                                                         "",
                                                         "",
                                                         "",
                                                         "",
                                                         "",
                                                         "",
                                                         "",
                                                         "",
                                                         ""};
    return names;
}

}  // namespace

// With the names above, {"Ground", "Player"} finds layers 8 and 11 and gives 256 | 2048 = 2304.
// Repeated names change nothing, and an empty list gives 0.
LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
    LayerMask m;
    for (const std::string& n : names) {
        const int l = NameToLayer(n);
        // Unknown names come back as -1, which must not reach the shift: a negative count is
        // undefined.
        if (l >= 0) {
            m.value |= 1u << l;
        }
    }
    return m;
}

int LayerMask::NameToLayer(const std::string& name) {
    // SetLayerNames leaves unused entries empty, so without this test an empty name would match
    // the first of them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        // The match is exact, including case; if two layers share a name, the lower number wins.
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

// An empty result means either a number out of range or a layer without a name.
std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return "";
    }
    return Names()[static_cast<size_t>(layer)];
}

// The whole table is rewritten so that no old name still resolves: 10 names fill layers 0 to 9 and
// clear 10 to 31. Names past the 32nd are ignored.
void LayerMask::SetLayerNames(const std::vector<std::string>& names) {
    auto& dst = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        dst[static_cast<size_t>(i)] =
            i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : "";
    }
}

}  // namespace df
