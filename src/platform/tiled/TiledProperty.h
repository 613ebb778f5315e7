#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tiled/TiledColor.h"

namespace df {

enum class TiledPropertyType { String, Int, Float, Bool, Color, File, Object, Class };

// One custom property as the editor stores it. Only the value field of its type is meaningful.
struct TiledProperty {
    std::string name;
    TiledPropertyType type = TiledPropertyType::String;
    // The project's custom type (an enum or a class) as written; empty for plain types.
    std::string propertyType;

    std::string stringValue;  // string and file values as written
    std::string path;         // file values resolved against the file that holds them
    int intValue = 0;         // int values; for object links the object id (0 = no link)
    double floatValue = 0.0;  // float values, and int values too so either reads as a number
    bool boolValue = false;
    TiledColor colorValue;  // an empty colour ("" in the editor) is all zeros
    // Class values. The map does not carry the class's member types, so members read as int
    // (whole JSON numbers), float, bool, string or a nested class.
    std::vector<TiledProperty> members;

    // A member of a class value; nullptr when there is none of that name.
    const TiledProperty* FindMember(std::string_view memberName) const;

    static std::string_view TypeName(TiledPropertyType type);
    static bool TypeFromName(std::string_view name, TiledPropertyType& out);

    // Empty when this property can be read as `expected` (an int reads as a float, a file as a
    // string); else a problem like: property "amount" has type "bool", expected "int".
    std::string Mismatch(TiledPropertyType expected) const;
};

}  // namespace df
