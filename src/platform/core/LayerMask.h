#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace df {

// A set of the 32 collision layers.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;
    constexpr operator std::uint32_t() const { return value; }  // NOLINT: implicit on purpose

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Layer(int layer) { return {1u << layer}; }
    // The mask of these layer names; unknown names add nothing.
    static LayerMask GetMask(const std::vector<std::string>& names);
    static LayerMask GetMask(const std::string& name) { return GetMask(std::vector{name}); }
    // -1 when no layer has this name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // Replaces the project's layer names (32 entries, empty for unused).
    static void SetLayerNames(const std::vector<std::string>& names);
};

}  // namespace df
