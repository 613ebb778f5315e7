/*
 * Maps property types to their names in Tiled's JSON and back through one table, and decides which
 * stored types may be read as another.
 */
#include "platform/tiled/TiledProperty.h"

#include <array>
#include <utility>

namespace df {
namespace {

// Serves both directions. A new enumerator needs a row here and a larger count, or its name is
// refused on reading and shows as "?" in messages.
constexpr std::array<std::pair<TiledPropertyType, std::string_view>, 8> kTypeNames{{
    {TiledPropertyType::String, "string"},
    {TiledPropertyType::Int, "int"},
    {TiledPropertyType::Float, "float"},
    {TiledPropertyType::Bool, "bool"},
    {TiledPropertyType::Color, "color"},
    {TiledPropertyType::File, "file"},
    {TiledPropertyType::Object, "object"},
    {TiledPropertyType::Class, "class"},
}};

}  // namespace

// Searches the direct members only; for a nested class, call it again on the member found.
const TiledProperty* TiledProperty::FindMember(std::string_view memberName) const {
    for (const TiledProperty& member : members) {
        if (member.name == memberName) {
            return &member;
        }
    }
    return nullptr;
}

std::string_view TiledProperty::TypeName(TiledPropertyType type) {
    for (const auto& [value, name] : kTypeNames) {
        if (value == type) {
            return name;
        }
    }
    return "?";
}

// The match is exact, including case, and `out` is left alone when it fails.
bool TiledProperty::TypeFromName(std::string_view name, TiledPropertyType& out) {
    for (const auto& [value, typeName] : kTypeNames) {
        if (typeName == name) {
            out = value;
            return true;
        }
    }
    return false;
}

// The conversions go one way: an int reads as a float, but a float 2.0 does not read as an int,
// nor a string as a file, because only file values have a resolved path.
std::string TiledProperty::Mismatch(TiledPropertyType expected) const {
    const bool readable =
        type == expected ||
        (expected == TiledPropertyType::Float && type == TiledPropertyType::Int) ||
        (expected == TiledPropertyType::String && type == TiledPropertyType::File);
    if (readable) {
        return {};
    }
    return "property \"" + name + "\" has type \"" + std::string(TypeName(type)) +
           "\", expected \"" + std::string(TypeName(expected)) + "\"";
}

}  // namespace df
