#pragma once

#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace df {
class GameObject;
}

namespace df::ui {

// A call that a scene file wires to a UI event: a named operation of a component on a target
// object, with no argument or one bool, int, float or string. The pseudo-class "GameObject"
// offers "SetActive" (bool), so a button can open or close a panel without code.
struct UIBinding {
    static constexpr const char* kGameObjectClass = "GameObject";
    static constexpr const char* kSetActive = "SetActive";

    Ref<GameObject> target;
    std::string component;  // class name
    std::string operation;
    Value argument;

    // Calls it on the first component of the class on the target, active or not. False, with
    // a warning naming `owner`, when the target or the component has gone.
    bool Invoke(const std::string& owner) const;
};

}  // namespace df::ui

namespace df {

// {"target": "#12", "component": "ControllerInput", "operation": "RangeAttack",
//  "argument": false}; the class, the operation and the target's component are checked as
// the file loads.
template <>
struct FieldTraits<ui::UIBinding> {
    static bool Read(const nlohmann::json& j, ui::UIBinding& v, const LoadContext& ctx);
    static void Copy(const ui::UIBinding& a, ui::UIBinding& b, const CloneMap& map);
};

}  // namespace df
