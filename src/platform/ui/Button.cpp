/*
 * Turns pointer callbacks into the button's events and picks the tint that shows its state. A
 * press adds its pointer id to a list and the matching release removes it; the button counts as
 * pressed while the list is not empty. Down, enter, exit and click are dropped while it is not
 * interactable, but a release is checked only against the list.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace df::ui {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(*gameObject());
}

bool Button::IsHeldBy(int pointerId) const {
    return std::find(pressedBy_.begin(), pressedBy_.end(), pointerId) != pressedBy_.end();
}

// Null when no target is set and the object has no Graphic, so callers must check.
Graphic* Button::graphic() const {
    Graphic* g = targetGraphic.get();
    return g ? g : GetComponent<Graphic>();
}

Color Button::currentTint() const {
    if (!IsInteractable()) {
        // Disabled wins over pressed, so a button switched off mid-press shows this tint while its
        // pointer is still held.
        return disabledColor;
    }
    return isPressed() ? pressedColor : normalColor;
}

void Button::Click() {
    if (IsInteractable()) {
        onClick.Invoke(PointerEventData{}, name());
    }
}

void Button::OnPointerDown(const PointerEventData& data) {
    // Skipping an id already held keeps ids in the list unique.
    if (!IsInteractable() || IsHeldBy(data.pointerId)) {
        return;
    }
    pressedBy_.push_back(data.pointerId);
    onPointerDown.Invoke(data, name());
}

void Button::OnPointerUp(const PointerEventData& data) {
    // A press that was taken always gets its release, so a hold never sticks.
    if (!IsHeldBy(data.pointerId)) {
        return;
    }
    // Removed before the event runs, so a handler asking isPressed sees only the other pointers.
    std::erase(pressedBy_, data.pointerId);
    onPointerUp.Invoke(data, name());
}

void Button::OnPointerEnter(const PointerEventData& data) {
    if (IsInteractable()) {
        onPointerEnter.Invoke(data, name());
    }
}

void Button::OnPointerExit(const PointerEventData& data) {
    if (IsInteractable()) {
        onPointerExit.Invoke(data, name());
    }
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (IsInteractable()) {
        onClick.Invoke(data, name());
    }
}

void Button::OnDisable() {
    // Pointers still down on it will not reach it again.
    pressedBy_.clear();
}

void Button::Reflect(Reflector<Button>& r) {
    r.Field("interactable", &Button::interactable);
    r.Field("normalColor", &Button::normalColor);
    r.Field("pressedColor", &Button::pressedColor);
    r.Field("disabledColor", &Button::disabledColor);
    r.Field("targetGraphic", &Button::targetGraphic);
    r.Field("onClick", &Button::onClick);
    r.Field("onPointerDown", &Button::onPointerDown);
    r.Field("onPointerUp", &Button::onPointerUp);
    r.Field("onPointerEnter", &Button::onPointerEnter);
    r.Field("onPointerExit", &Button::onPointerExit);
    r.Operation("Click", &Button::Click);
    r.Operation("SetInteractable", &Button::SetInteractable);
}

DF_REGISTER_COMPONENT(Button);

}  // namespace df::ui
