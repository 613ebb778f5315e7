#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/FieldTraits.h"

namespace df::dialog_detail {

// Reads a plain record written as a JSON object, one reader per key; an unknown key is an
// error naming its place, and a record with any error is left as it was.
template <class R>
bool ReadRecord(
    const nlohmann::json& j, R& v, const LoadContext& ctx,
    const std::map<std::string, std::function<bool(const nlohmann::json&, R&, const LoadContext&)>>&
        readers) {
    if (!j.is_object()) {
        ctx.Error("expected an object, got " + field_detail::TypeName(j));
        return false;
    }
    R out = v;
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        LoadContext part = ctx;
        part.place = ctx.place + "." + key;
        const auto it = readers.find(key);
        if (it == readers.end()) {
            part.Error("unknown field");
            ok = false;
            continue;
        }
        ok = it->second(value, out, part) && ok;
    }
    if (ok) {
        v = out;
    }
    return ok;
}

template <class R, class V>
std::function<bool(const nlohmann::json&, R&, const LoadContext&)> Member(V R::*member) {
    return [member](const nlohmann::json& j, R& r, const LoadContext& ctx) {
        return FieldTraits<V>::Read(j, r.*member, ctx);
    };
}

}  // namespace df::dialog_detail
