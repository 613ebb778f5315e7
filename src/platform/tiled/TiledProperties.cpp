/*
 * Looks up and replaces custom properties by name in a plain list, by linear search. The typed
 * getters all go through Find and then check the stored type, so a wrong type ends in the fallback
 * just as a missing property does.
 */
#include "platform/tiled/TiledProperties.h"

#include <utility>

namespace df {

// The pointer leads into `items`, so a later Set that appends may leave it dangling.
const TiledProperty* TiledProperties::Find(std::string_view name) const {
    for (const TiledProperty& property : items) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

// An override takes the place of the old entry, which keeps the order of the list.
void TiledProperties::Set(TiledProperty property) {
    for (TiledProperty& existing : items) {
        if (existing.name == property.name) {
            existing = std::move(property);
            return;
        }
    }
    items.push_back(std::move(property));
}

// Mismatch also lets file properties through; for those this gives the path as written, not the
// resolved one.
std::string TiledProperties::GetString(std::string_view name, std::string_view fallback) const {
    const TiledProperty* property = Find(name);
    if (property == nullptr || !property->Mismatch(TiledPropertyType::String).empty()) {
        return std::string(fallback);
    }
    return property->stringValue;
}

// Strict: a float property gives the fallback even when its value is whole.
int TiledProperties::GetInt(std::string_view name, int fallback) const {
    const TiledProperty* property = Find(name);
    if (property == nullptr || property->type != TiledPropertyType::Int) {
        return fallback;
    }
    return property->intValue;
}

// Int properties are accepted too, which relies on their `floatValue` being filled along with
// `intValue`: an int 3 reads as 3.0.
float TiledProperties::GetFloat(std::string_view name, float fallback) const {
    const TiledProperty* property = Find(name);
    if (property == nullptr || !property->Mismatch(TiledPropertyType::Float).empty()) {
        return fallback;
    }
    return static_cast<float>(property->floatValue);
}

bool TiledProperties::GetBool(std::string_view name, bool fallback) const {
    const TiledProperty* property = Find(name);
    if (property == nullptr || property->type != TiledPropertyType::Bool) {
        return fallback;
    }
    return property->boolValue;
}

TiledColor TiledProperties::GetColor(std::string_view name, TiledColor fallback) const {
    const TiledProperty* property = Find(name);
    if (property == nullptr || property->type != TiledPropertyType::Color) {
        return fallback;
    }
    return property->colorValue;
}

// Plain ints share `intValue` with object links, so without the type check an int 7 would pass for
// a link to object 7.
int TiledProperties::GetObject(std::string_view name) const {
    const TiledProperty* property = Find(name);
    if (property == nullptr || property->type != TiledPropertyType::Object) {
        return 0;
    }
    return property->intValue;
}

}  // namespace df
