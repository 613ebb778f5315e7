/*
 * Reads a "properties" array into typed TiledProperty values, checking each value against the type
 * the entry declares. Read handles the list and the fields of an entry, ReadValue stores the value
 * by its declared type, and ReadMembers recurses through class values, where the JSON type decides
 * instead. A bad entry is reported and skipped while the rest are still read, so callers learn of
 * failures from the reader's error count and not from a return value.
 */
#include "platform/tiled/TiledPropertyReader.h"

#include <cmath>
#include <limits>

namespace df {
namespace {

using Json = TiledJsonReader::Json;

// Class values nest; a hostile file must not nest them deep enough to exhaust the stack.
constexpr int kMaxClassDepth = 16;

// The JSON library stores unsigned and signed integers apart, and each is compared in its own
// 64-bit type before narrowing, so nothing wraps: 2147483647 fits, 2147483648 fails. A number
// written as 3.0 is a float to the library and fails too. On failure `out` is untouched.
bool ToInt(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(number);
            return true;
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(number);
            return true;
        }
    }
    return false;
}

// Accepts whole numbers as well, and refuses infinity and NaN. `out` may have been written even
// when this returns false.
bool ToFloat(const Json& value, double& out) {
    if (!value.is_number()) {
        return false;
    }
    out = value.get<double>();
    return std::isfinite(out);
}

// Class members carry no declared type, so the JSON type decides.
bool ReadMembers(TiledJsonReader& reader, const Json& value, std::string_view place,
                 const std::string& path, int depth, std::vector<TiledProperty>& out) {
    // The outermost class is depth 1, so sixteen levels are read and a seventeenth is reported
    // before any of its members are looked at.
    if (depth > kMaxClassDepth) {
        reader.Error(place, "property " + TiledJsonReader::Quote(path) +
                                " nests classes deeper than " + std::to_string(kMaxClassDepth));
        return false;
    }
    bool ok = true;
    for (const auto& [name, member] : value.items()) {
        TiledProperty property;
        property.name = name;
        // The dotted path, such as stats.armor.value, lets a message point at the nested member;
        // the property itself keeps its short name.
        const std::string memberPath = path + "." + name;
        // The order of these tests matters. A whole number is tried as an int first, and one too
        // large for int falls through to float: 12 becomes an Int, 3000000000 a Float.
        if (member.is_boolean()) {
            property.type = TiledPropertyType::Bool;
            property.boolValue = member.get<bool>();
        } else if (member.is_number_integer() && ToInt(member, property.intValue)) {
            property.type = TiledPropertyType::Int;
            property.floatValue = property.intValue;
        } else if (member.is_number() && ToFloat(member, property.floatValue)) {
            property.type = TiledPropertyType::Float;
        } else if (member.is_string()) {
            property.type = TiledPropertyType::String;
            property.stringValue = member.get<std::string>();
        } else if (member.is_object()) {
            property.type = TiledPropertyType::Class;
            // The recursive call stands before `&& ok` so that it still runs after an earlier
            // member failed, and its problems are reported as well.
            ok = ReadMembers(reader, member, place, memberPath, depth + 1, property.members) && ok;
        } else {
            // Null and arrays end up here. Only this member is dropped; its siblings are still
            // read, but the false result makes Read discard the whole property.
            reader.Error(place, "property " + TiledJsonReader::Quote(memberPath) + " is " +
                                    TiledJsonReader::Describe(member) +
                                    ", expected a number, true or false, a string or a class");
            ok = false;
            continue;
        }
        out.push_back(std::move(property));
    }
    return ok;
}

// Checks the value against the declared type and stores it; false (reported) when they differ.
bool ReadValue(TiledJsonReader& reader, const Json& value, std::string_view place,
               TiledProperty& property) {
    // Returns false so that a case can report and leave in one statement.
    const auto mismatch = [&](std::string_view expected) {
        reader.Error(place, "property " + TiledJsonReader::Quote(property.name) + " has type " +
                                TiledJsonReader::Quote(TiledProperty::TypeName(property.type)) +
                                " but its value is " + TiledJsonReader::Describe(value) +
                                ", expected " + std::string(expected));
        return false;
    };
    switch (property.type) {
        case TiledPropertyType::String:
            if (!value.is_string()) {
                return mismatch("a string");
            }
            property.stringValue = value.get<std::string>();
            return true;
        case TiledPropertyType::File:
            if (!value.is_string()) {
                return mismatch("a file path");
            }
            property.stringValue = value.get<std::string>();
            // An empty value means no file was chosen. Resolving it could yield a path, so `path`
            // stays empty instead.
            if (!property.stringValue.empty()) {
                property.path = reader.Resolve(property.stringValue);
            }
            return true;
        case TiledPropertyType::Int:
            if (!ToInt(value, property.intValue)) {
                return mismatch("a whole number");
            }
            // Kept in step with `intValue`, because GetFloat reads int properties from here.
            property.floatValue = property.intValue;
            return true;
        case TiledPropertyType::Float:
            if (!ToFloat(value, property.floatValue)) {
                return mismatch("a number");
            }
            return true;
        case TiledPropertyType::Bool:
            if (!value.is_boolean()) {
                return mismatch("true or false");
            }
            property.boolValue = value.get<bool>();
            return true;
        case TiledPropertyType::Color:
            if (!value.is_string()) {
                return mismatch("a colour string");
            }
            // The editor writes an unset colour as "".
            if (!value.get_ref<const std::string&>().empty() &&
                !TiledColor::Parse(value.get_ref<const std::string&>(), property.colorValue)) {
                return mismatch("\"#AARRGGBB\" or \"#RRGGBB\"");
            }
            // The text is kept beside the colour, so an unset "" can still be told from a colour
            // whose channels are all zero.
            property.stringValue = value.get<std::string>();
            return true;
        case TiledPropertyType::Object:
            // Zero is let through, as it stands for no link. Whether the object exists is not
            // checked here.
            if (!ToInt(value, property.intValue) || property.intValue < 0) {
                return mismatch("an object id");
            }
            return true;
        case TiledPropertyType::Class:
            if (!value.is_object()) {
                return mismatch("an object of members");
            }
            return ReadMembers(reader, value, place, property.name, 1, property.members);
    }
    // Each enumerator has returned by now; this is left for a value outside the enum.
    return false;
}

}  // namespace

void TiledPropertyReader::Read(TiledJsonReader& reader, const Json& owner, std::string_view place,
                               TiledProperties& out) {
    // Having no list is normal and not a problem.
    const Json* list = TiledJsonReader::Find(owner, "properties");
    if (list == nullptr) {
        return;
    }
    if (list->is_object()) {
        reader.Error(place,
                     "\"properties\" is in the format of Tiled before 1.2; resave the file "
                     "with a newer Tiled");
        return;
    }
    if (!list->is_array()) {
        reader.Error(
            place, "\"properties\" is " + TiledJsonReader::Describe(*list) + ", expected an array");
        return;
    }
    for (const Json& entry : *list) {
        if (!entry.is_object()) {
            reader.Error(place, "a property is " + TiledJsonReader::Describe(entry) +
                                    ", expected an object with a name, type and value");
            continue;
        }
        // String returns a value and no status, so the count tells whether this entry has failed.
        // Taking it afresh for each entry keeps one bad property from condemning those after it.
        const std::size_t before = reader.ErrorCount();
        TiledProperty property;
        property.name = reader.String(entry, "name", place);
        if (reader.ErrorCount() != before) {
            continue;
        }
        if (property.name.empty()) {
            reader.Error(place, "a property has no name");
            continue;
        }
        const std::string quotedName = TiledJsonReader::Quote(property.name);
        // An entry without a type counts as a string.
        const std::string typeName = reader.String(entry, "type", place, "string");
        if (!TiledProperty::TypeFromName(typeName, property.type)) {
            reader.Error(place, "property " + quotedName + " has unknown type " +
                                    TiledJsonReader::Quote(typeName));
            continue;
        }
        property.propertyType = reader.String(entry, "propertytype", place);
        // Compares with the count from the start of the entry, so it also catches a "type" that
        // was reported but still came back as a known name.
        if (reader.ErrorCount() != before) {
            continue;
        }
        // The editor always writes a value; a hand-written file may leave it out.
        if (const Json* value = TiledJsonReader::Find(entry, "value")) {
            // ReadValue has reported the problem already. An entry with no value at all is kept
            // with its type's default, such as 0, false or an empty string.
            if (!ReadValue(reader, *value, place, property)) {
                continue;
            }
        }
        // The search covers everything already in `out`, not just this list, so a caller that
        // wants overriding must pass a separate list and merge it. Of two equal names the first is
        // kept.
        if (out.Find(property.name) != nullptr) {
            reader.Error(place, "property " + quotedName + " appears twice");
            continue;
        }
        out.items.push_back(std::move(property));
    }
}

}  // namespace df
