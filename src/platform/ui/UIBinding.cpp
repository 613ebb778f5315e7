/*
 * Connects UI events to component operations that scene data names as strings. Read checks a
 * binding while the scene loads and hands it over only when it passes; Invoke looks the component
 * up again at call time, since the target or its component may be gone by then. Both search with
 * FindComponent, so loading accepts the same match that the call will use. The GameObject
 * pseudo-class skips the registry and switches the target itself on or off.
 */
#include "platform/ui/UIBinding.h"

#include <limits>

#include "platform/core/ClassInfo.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace df::ui {
namespace {

// The first match in the target's component order wins, and a class derived from the wanted one
// counts as a match. The returned pointer is borrowed from the target.
Component* FindComponent(const GameObject& target, const ClassInfo& info) {
    for (const auto& c : target.components()) {
        if (c->classInfo().IsA(info)) {
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace

bool UIBinding::Invoke(const std::string& owner) const {
    GameObject* t = target.get();
    if (!t) {
        Log::Warning("UI \"" + owner + "\": the target of " + component + "." + operation +
                     " is gone");
        return false;
    }
    // This has to come before the registry lookup, because the pseudo-class is not a component
    // that FindComponent could find. The operation name is not compared here; Read accepts only
    // SetActive for it.
    if (component == kGameObjectClass) {
        t->SetActive(registry_detail::ValueAsBool(argument));
        return true;
    }
    const ClassInfo* info = ClassRegistry::Find(component);
    Component* c = info ? FindComponent(*t, *info) : nullptr;
    if (!c) {
        Log::Warning("UI \"" + owner + "\": \"" + t->name() + "\" has no " + component + " for " +
                     operation);
        return false;
    }
    c->CallOperation(operation, argument);
    return true;
}

}  // namespace df::ui

namespace df {
namespace {

// The way the JSON number is written picks the type stored: 1 becomes an int and 1.0 a float.
// Arrays and objects are refused.
bool ReadArgument(const nlohmann::json& j, Value& v, const LoadContext& ctx) {
    if (j.is_null()) {
        v = std::monostate{};
    } else if (j.is_boolean()) {
        v = j.get<bool>();
    } else if (j.is_number_integer()) {
        // Read wide and range-checked before narrowing, so 3000000000 is reported as an error
        // rather than stored as a different int.
        const long long n = j.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            ctx.Error("argument " + j.dump() + " does not fit a whole number");
            return false;
        }
        v = static_cast<int>(n);
    } else if (j.is_number_float()) {
        v = j.get<float>();
    } else if (j.is_string()) {
        v = j.get<std::string>();
    } else {
        ctx.Error("argument must be true, false, a number, a string or null, got " + j.dump());
        return false;
    }
    return true;
}

// Works on a copy, so the caller's context keeps its own place while errors from the result point
// at the single field.
LoadContext At(const LoadContext& ctx, const char* key) {
    LoadContext c = ctx;
    c.place = ctx.place + "." + key;
    return c;
}

bool ReadName(const nlohmann::json& j, const char* key, std::string& out, const LoadContext& ctx) {
    // The order of the tests matters: a const json must not be indexed by a missing key, and
    // get<std::string> throws on any other type.
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
        At(ctx, key).Error(std::string("\"") + key + "\" must name a " +
                           (std::string(key) == "component" ? "component class" : "operation"));
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

}  // namespace

bool FieldTraits<ui::UIBinding>::Read(const nlohmann::json& j, ui::UIBinding& v,
                                      const LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("a binding is {\"target\", \"component\", \"operation\", \"argument\"}, got " +
                  field_detail::TypeName(j));
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Unknown keys are errors because a misspelt "argument" would otherwise be dropped
        // silently and the call would run without it.
        if (it.key() != "target" && it.key() != "component" && it.key() != "operation" &&
            it.key() != "argument") {
            At(ctx, it.key().c_str()).Error("unknown binding field");
            return false;
        }
    }
    // Filled separately from v, so a failed read leaves the caller's binding as it was.
    ui::UIBinding b;
    if (!j.contains("target") || j["target"].is_null()) {
        At(ctx, "target").Error("a binding needs a target object");
        return false;
    }
    bool ok = FieldTraits<Ref<GameObject>>::Read(j["target"], b.target, At(ctx, "target"));
    // The call stands to the left of && so that it runs even after an earlier failure; one load
    // can then report several bad fields.
    ok = ReadName(j, "component", b.component, ctx) && ok;
    ok = ReadName(j, "operation", b.operation, ctx) && ok;
    if (j.contains("argument")) {
        ok = ReadArgument(j["argument"], b.argument, At(ctx, "argument")) && ok;
    }
    if (!ok) {
        return false;
    }
    if (b.component == ui::UIBinding::kGameObjectClass) {
        if (b.operation != ui::UIBinding::kSetActive) {
            At(ctx, "operation")
                .Error("GameObject offers only SetActive, not \"" + b.operation + "\"");
            return false;
        }
    } else {
        const ClassInfo* info = ClassRegistry::Find(b.component);
        if (!info) {
            At(ctx, "component").Error("unknown component class \"" + b.component + "\"");
            return false;
        }
        if (!info->FindOperation(b.operation)) {
            At(ctx, "operation").Error(b.component + " has no operation \"" + b.operation + "\"");
            return false;
        }
        // Comes last because it needs both the resolved target and the class info from the checks
        // above.
        if (!ui::FindComponent(*b.target, *info)) {
            At(ctx, "target").Error("\"" + b.target->name() + "\" carries no " + b.component);
            return false;
        }
    }
    v = std::move(b);
    return true;
}

void FieldTraits<ui::UIBinding>::Copy(const ui::UIBinding& a, ui::UIBinding& b,
                                      const CloneMap& map) {
    // Only the target needs the clone map, being a reference to another object; the names and the
    // argument mean the same in a clone.
    FieldTraits<Ref<GameObject>>::Copy(a.target, b.target, map);
    b.component = a.component;
    b.operation = a.operation;
    b.argument = a.argument;
}

}  // namespace df
