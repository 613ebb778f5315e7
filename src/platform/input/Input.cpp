/*
 * Static front for game code that looks up the current InputSystem on each call and passes the
 * question on. With no system, every query answers false, an empty list or a zero-argument
 * Vector2.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace df {

bool Input::GetKey(std::string_view keyName) {
    const InputSystem* s = InputSystem::Get();
    return s && s->GetKey(keyName);
}

bool Input::GetKeyDown(std::string_view keyName) {
    const InputSystem* s = InputSystem::Get();
    return s && s->GetKeyDown(keyName);
}

bool Input::GetKeyUp(std::string_view keyName) {
    const InputSystem* s = InputSystem::Get();
    return s && s->GetKeyUp(keyName);
}

bool Input::anyKey() {
    const InputSystem* s = InputSystem::Get();
    return s && s->anyKey();
}

const std::vector<PointerState>& Input::GetPointers() {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<PointerState> none;
    const InputSystem* s = InputSystem::Get();
    return s ? s->pointers() : none;
}

Vector2 Input::mousePosition() {
    const InputSystem* s = InputSystem::Get();
    return s ? s->mousePosition() : Vector2{};
}

}  // namespace df
