/*
 * Converts component fields between scene-file JSON and C++ values, with one FieldTraits
 * specialisation per field type chosen at compile time. Read checks the JSON, and on failure it
 * reports through the LoadContext, returns false and leaves the field as it was, so a caller's
 * default survives. Copy serves cloning: plain values are assigned, while references are looked up
 * in the CloneMap so that they can point into the copy. Lists hand each element to the traits of
 * the element type, so a list of references is remapped as well.
 */
#pragma once

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/EnumNames.h"
#include "platform/core/KeyCode.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;
class Component;

// How one field type is read from a scene file and copied by a clone. Types from other
// modules (sprites, sounds) specialise it beside their own definition.
template <class T, class Enable = void>
struct FieldTraits;

namespace field_detail {
inline std::string TypeName(const nlohmann::json& j) {
    return j.type_name();
}
// A number a float can hold (1e39 cannot: it would read as infinity).
bool IsFloat(const nlohmann::json& j);
// Accepts an array of `min` to `max` numbers and writes as many floats as the array holds; `what`
// is the expected form named in the error.
bool ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max, const LoadContext& ctx,
                const char* what);
Object* ResolveRefToObject(const nlohmann::json& j, const LoadContext& ctx);
// The first component of o, when o is a scene object, that `accepts` takes. Not a template
// over GameObject, so a component field reads in any file without GameObject.h.
Component* FindComponentOf(Object* o, bool (*accepts)(Component*));
// The lambda captures nothing, so it converts to the plain function pointer that FindComponentOf
// takes, and the type test for T travels with it. The outer cast then turns the Component into a
// T, and a null result stays null.
template <class T>
T* GetComponentOf(Object* o) {
    return dynamic_cast<T*>(
        FindComponentOf(o, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
}
}  // namespace field_detail

template <>
struct FieldTraits<bool> {
    static bool Read(const nlohmann::json& j, bool& v, const LoadContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Error("expected true or false, got " + field_detail::TypeName(j));
            return false;
        }
        v = j.get<bool>();
        return true;
    }
    static void Copy(const bool& a, bool& b, const CloneMap&) { b = a; }
};

template <>
struct FieldTraits<int> {
    static bool Read(const nlohmann::json& j, int& v, const LoadContext& ctx) {
        // The range is tested on the 64-bit value, before the narrowing cast could change it.
        if (j.is_number_integer() && j.get<long long>() >= INT32_MIN &&
            j.get<long long>() <= INT32_MAX) {
            v = static_cast<int>(j.get<long long>());
            return true;
        }
        // A whole number written with a decimal point is accepted: 3.0 reads as 3, while 2.5 fails
        // the floor test. The magnitude test must come before the cast, because converting a
        // double that does not fit an int is undefined.
        if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
            std::fabs(j.get<double>()) < 2147483648.0) {
            v = static_cast<int>(j.get<double>());
            return true;
        }
        // A rejected number is printed itself, since its type name would only say "number"; other
        // values are named by type.
        ctx.Error("expected a whole number, got " +
                  (j.is_number() ? j.dump() : field_detail::TypeName(j)));
        return false;
    }
    static void Copy(const int& a, int& b, const CloneMap&) { b = a; }
};

template <>
struct FieldTraits<float> {
    static bool Read(const nlohmann::json& j, float& v, const LoadContext& ctx) {
        if (!j.is_number()) {
            ctx.Error("expected a number, got " + field_detail::TypeName(j));
            return false;
        }
        // Checked before the conversion so that an oversized number is an error and does not reach
        // the field as infinity.
        if (!field_detail::IsFloat(j)) {
            ctx.Error("the number is beyond the range of a float");
            return false;
        }
        v = j.get<float>();
        return true;
    }
    static void Copy(const float& a, float& b, const CloneMap&) { b = a; }
};

template <>
struct FieldTraits<std::string> {
    static bool Read(const nlohmann::json& j, std::string& v, const LoadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a string, got " + field_detail::TypeName(j));
            return false;
        }
        v = j.get<std::string>();
        return true;
    }
    static void Copy(const std::string& a, std::string& b, const CloneMap&) { b = a; }
};

template <>
struct FieldTraits<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& v, const LoadContext& ctx) {
        float f[2] = {0, 0};
        if (!field_detail::ReadFloats(j, f, 2, 2, ctx, "[x, y]")) {
            return false;
        }
        v = {f[0], f[1]};
        return true;
    }
    static void Copy(const Vector2& a, Vector2& b, const CloneMap&) { b = a; }
};

template <>
struct FieldTraits<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& v, const LoadContext& ctx) {
        // The zeros are the defaults for what the file omits: [2, 5] reads as (2, 5, 0).
        float f[3] = {0, 0, 0};
        if (!field_detail::ReadFloats(j, f, 2, 3, ctx, "[x, y] or [x, y, z]")) {
            return false;
        }
        v = {f[0], f[1], f[2]};
        return true;
    }
    static void Copy(const Vector3& a, Vector3& b, const CloneMap&) { b = a; }
};

template <>
struct FieldTraits<Color> {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static bool Read(const nlohmann::json& j, Color& v, const LoadContext& ctx);
    static void Copy(const Color& a, Color& b, const CloneMap&) { b = a; }
};

template <>
struct FieldTraits<LayerMask> {
    // A list of layer names, or a number.
    static bool Read(const nlohmann::json& j, LayerMask& v, const LoadContext& ctx);
    static void Copy(const LayerMask& a, LayerMask& b, const CloneMap&) { b = a; }
};

template <>
struct FieldTraits<KeyCode> {
    static bool Read(const nlohmann::json& j, KeyCode& v, const LoadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a key name, got " + field_detail::TypeName(j));
            return false;
        }
        // Any string is stored as it is; the name is not checked against known keys here.
        v.name = j.get<std::string>();
        return true;
    }
    static void Copy(const KeyCode& a, KeyCode& b, const CloneMap&) { b = a; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& v, const LoadContext& ctx) {
        // A name's position is its value, so with names A, B, C the string "C" gives 2. This is
        // why the names must be listed in value order from 0. The match is exact, including case,
        // and a number is refused.
        const auto& names = EnumNames<E>::Get();
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == j.get<std::string>()) {
                    v = static_cast<E>(i);
                    return true;
                }
            }
        }
        std::string all;
        for (const auto& n : names) {
            all += (all.empty() ? "" : ", ") + n;
        }
        ctx.Error("expected one of " + all + ", got " + j.dump());
        return false;
    }
    static void Copy(const E& a, E& b, const CloneMap&) { b = a; }
};

template <class T>
struct FieldTraits<Ref<T>> {
    // "#id" (same file), "path#id" or "path" (a template), or null.
    static bool Read(const nlohmann::json& j, Ref<T>& v, const LoadContext& ctx) {
        // Null is a valid value that clears the reference, so it is handled before the resolver,
        // which accepts only strings.
        if (j.is_null()) {
            v.Reset();
            return true;
        }
        Object* o = field_detail::ResolveRefToObject(j, ctx);
        if (!o) {
            return false;
        }
        T* t = dynamic_cast<T*>(o);
        // A GameObject field has to name the object itself, so the search through components is
        // compiled only for other targets.
        if constexpr (!std::is_same_v<T, GameObject>) {
            // A component field may name the object that carries the component.
            if (!t) {
                t = field_detail::GetComponentOf<T>(o);
            }
        }
        if (!t) {
            ctx.Error("reference " + j.dump() + " does not name a " + TargetName());
            return false;
        }
        v.Reset(t);
        return true;
    }
    // The map leads from source objects to their copies. If A refers to B and both are cloned, A's
    // copy refers to B's copy; if B is not in the map, the copy keeps referring to the original B.
    // The map must therefore hold the whole copied hierarchy before fields are copied, or
    // references inside it would still point at the source.
    static void Copy(const Ref<T>& a, Ref<T>& b, const CloneMap& map) {
        T* src = a.get();
        if (!src) {
            b.Reset();
            return;
        }
        const Object* key = Ref<T>::AsObjectOrNull(src);
        auto it = map.find(key);
        if (it != map.end()) {
            b.Reset(dynamic_cast<T*>(it->second));
        } else {
            b.Reset(src);
        }
    }
    static std::string TargetName() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return "scene object";
        } else {
            return "component of the expected type";
        }
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& v, const LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list, got " + field_detail::TypeName(j));
            return false;
        }
        // Elements are read into a separate list, so one bad element leaves the field's old
        // contents whole.
        std::vector<T> out(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext item = ctx;
            // The index is added to the place for error messages: the third element of "points" is
            // reported at "points[2]", and nested lists append further indexes.
            item.place = ctx.place + "[" + std::to_string(i) + "]";
            // Read stands before `&& ok` so that it still runs after a failure, and one load
            // reports every bad element.
            ok = FieldTraits<T>::Read(j[i], out[i], item) && ok;
        }
        if (ok) {
            v = std::move(out);
        }
        return ok;
    }
    static void Copy(const std::vector<T>& a, std::vector<T>& b, const CloneMap& map) {
        // Sizing first makes the lengths match; a longer target is cut and a shorter one gains
        // default elements, which the loop then overwrites.
        b.resize(a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            FieldTraits<T>::Copy(a[i], b[i], map);
        }
    }
};

}  // namespace df
