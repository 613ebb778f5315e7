#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tiled/TiledProperty.h"

namespace df {

// The custom properties of a map, layer, tileset, tile or object, in the editor's order.
struct TiledProperties {
    std::vector<TiledProperty> items;

    const TiledProperty* Find(std::string_view name) const;
    bool Empty() const { return items.empty(); }

    // Replaces the property of the same name, or appends it: how an instance overrides its
    // template.
    void Set(TiledProperty property);

    // Lenient reads: the fallback when the property is missing or of another type. Use Find and
    // TiledProperty::Mismatch where a wrong type must be reported.
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool GetBool(std::string_view name, bool fallback = false) const;
    TiledColor GetColor(std::string_view name, TiledColor fallback = {}) const;
    // The linked object's id; 0 when there is no link.
    int GetObject(std::string_view name) const;
};

}  // namespace df
