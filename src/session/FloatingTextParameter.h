#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Vector2.h"

namespace df {

// What a floating message says, where over its owner it floats and in which colour.
struct FloatingTextParameter {
    std::string message = "MESSAGE";
    Vector2 localTextOffset{0, 1};
    Color textColor{1, 0.92156863f, 0.015686275f, 1};
};

// In scene files: {"message": "...", "localTextOffset": [x, y], "textColor": ...}, any part
// left out keeps its default.
template <>
struct FieldTraits<FloatingTextParameter> {
    static bool Read(const nlohmann::json& j, FloatingTextParameter& v, const LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object, got " + field_detail::TypeName(j));
            return false;
        }
        FloatingTextParameter out = v;
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            LoadContext part = ctx;
            part.place = ctx.place + "." + key;
            if (key == "message") {
                ok = FieldTraits<std::string>::Read(value, out.message, part) && ok;
            } else if (key == "localTextOffset") {
                ok = FieldTraits<Vector2>::Read(value, out.localTextOffset, part) && ok;
            } else if (key == "textColor") {
                ok = FieldTraits<Color>::Read(value, out.textColor, part) && ok;
            } else {
                part.Error("unknown field");
                ok = false;
            }
        }
        if (ok) {
            v = out;
        }
        return ok;
    }
    static void Copy(const FloatingTextParameter& a, FloatingTextParameter& b, const CloneMap&) {
        b = a;
    }
};

}  // namespace df
