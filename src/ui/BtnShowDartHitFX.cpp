/*
 * On a click, spawns an effect at the pointer and, after a delay, sends a message to another
 * object. OnClick schedules CallFunction by name through Invoke, and a new click or OnDisable
 * cancels the pending call.
 */
#include "ui/BtnShowDartHitFX.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace df {

void BtnShowDartHitFX::Reflect(Reflector<BtnShowDartHitFX>& r) {
    r.Field("dartFX", &BtnShowDartHitFX::dartFX);
    r.Field("targetScript", &BtnShowDartHitFX::targetScript);
    r.Field("timeCallFunction", &BtnShowDartHitFX::timeCallFunction);
    r.Field("functionCall", &BtnShowDartHitFX::functionCall);
    // Registered under the same constant that Invoke is given, so the two names cannot drift
    // apart.
    r.Operation(kCallFunction, &BtnShowDartHitFX::CallFunction);
}

void BtnShowDartHitFX::Start() {
    if (auto* button = GetComponent<ui::Button>()) {
        button->onClick.AddListener([this](const ui::PointerEventData& data) { OnClick(data); });
    }
}

void BtnShowDartHitFX::OnClick(const ui::PointerEventData& data) {
    if (const GameObject* fx = dartFX.get()) {
        GameObject* hit = Engine::Current().Instantiate(*fx, transform());
        if (auto* rect = hit->GetComponent<ui::RectTransform>()) {
            // The effect is created as a child of the button, then moved to where the tap landed.
            rect->SetCanvasPosition(data.position);
        }
        hit->transform().SetRotation(Quaternion::identity());
    }
    // Tapping again restarts the wait rather than queueing a second call.
    CancelInvoke();
    Invoke(kCallFunction, timeCallFunction);
}

void BtnShowDartHitFX::CallFunction() {
    if (targetScript) {
        targetScript->SendMessage(functionCall);
    }
}

void BtnShowDartHitFX::OnDisable() {
    // A button switched off during the wait, 0.25 seconds by default, never sends its message.
    CancelInvoke();
}

DF_REGISTER_COMPONENT(BtnShowDartHitFX);

}  // namespace df
