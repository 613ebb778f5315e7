/*
 * Holds the field readers and helpers that need not be templates. ReadFloats checks an array's
 * length and elements for the vector and colour readers, and ResolveRefToObject turns a reference
 * string into an object for Ref fields. Each failure is reported through the LoadContext, and the
 * target field is assigned only once the whole value has been accepted.
 */
#include "platform/core/FieldTraits.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/GameObject.h"

namespace df {
namespace field_detail {

bool IsFloat(const nlohmann::json& j) {
    if (!j.is_number()) {
        return false;
    }
    // Integers skip the range test: even the largest 64-bit one, about 1.8e19, lies far below the
    // float limit of about 3.4e38.
    return !j.is_number_float() || std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

bool ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max, const LoadContext& ctx,
                const char* what) {
    if (!j.is_array() || j.size() < min || j.size() > max) {
        ctx.Error(std::string("expected ") + what + ", got " + j.dump());
        return false;
    }
    // Elements past the end of the JSON array keep what the caller put in `out`, which is how
    // callers supply defaults. A bad element can leave `out` half written, so pass a local array
    // with room for `max` floats, not the field itself.
    for (size_t i = 0; i < j.size(); ++i) {
        if (!IsFloat(j[i])) {
            ctx.Error(std::string("expected ") + what + ", got " + j.dump());
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

Object* ResolveRefToObject(const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.Error("expected a reference (\"#id\", \"path#id\" or \"path\"), got " + j.dump());
        return nullptr;
    }
    if (!ctx.resolve) {
        ctx.Error("references cannot be resolved here");
        return nullptr;
    }
    std::string error;
    Object* o = ctx.resolve(j.get<std::string>(), error);
    if (!o) {
        // The resolver's own message wins; the general one is used only when it left none.
        ctx.Error(error.empty() ? "reference " + j.dump() + " does not resolve" : error);
    }
    return o;
}

}  // namespace field_detail

bool FieldTraits<Color>::Read(const nlohmann::json& j, Color& v, const LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk) {
            ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
            return false;
        }
        auto byte = [&](size_t at) {
            return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        // Pairs start at 1, 3, 5 and 7, after the '#': "#FF8000" gives 255/255, 128/255 and 0/255,
        // about (1, 0.5, 0), with alpha 1.
        v = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        return true;
    }
    float f[4] = {1, 1, 1, 1};
    if (!field_detail::ReadFloats(j, f, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a]")) {
        return false;
    }
    v = Color(f[0], f[1], f[2], f[3]);
    return true;
}

bool FieldTraits<LayerMask>::Read(const nlohmann::json& j, LayerMask& v, const LoadContext& ctx) {
    if (j.is_number_integer()) {
        // The number is taken as the raw bit pattern, so -1 sets all 32 bits.
        v.value = static_cast<std::uint32_t>(j.get<long long>());
        return true;
    }
    if (!j.is_array()) {
        ctx.Error("expected a list of layer names, got " + j.dump());
        return false;
    }
    LayerMask m;
    for (const auto& n : j) {
        const int layer = n.is_string() ? LayerMask::NameToLayer(n.get<std::string>()) : -1;
        if (layer < 0) {
            ctx.Error("unknown layer " + n.dump());
            return false;
        }
        // Layer n is bit n: layers 0 and 3 give 1 | 8 = 9. An empty list gives the default mask.
        m.value |= 1u << layer;
    }
    v = m;
    return true;
}

}  // namespace df
