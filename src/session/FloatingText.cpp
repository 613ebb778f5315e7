/*
 * Ages a message each frame, lifts its world position and projects that through the main camera to
 * place the text on the canvas. At the end of its life the object only deactivates itself, and
 * enabling it again restarts the clock.
 */
#include "session/FloatingText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace df {

void FloatingText::Reflect(Reflector<FloatingText>& r) {
    r.Field("floatingText", &FloatingText::floatingText);
    r.Field("lifeTime", &FloatingText::lifeTime);
    r.Field("fadeTime", &FloatingText::fadeTime);
    r.Field("riseSpeed", &FloatingText::riseSpeed);
}

void FloatingText::SetText(const std::string& text, Color color) {
    // Kept apart from the text's own colour, because Update works out each faded alpha from this
    // unfaded one.
    color_ = color;
    age_ = 0;
    if (floatingText) {
        floatingText->SetText(text);
        floatingText->color = color;
    }
}

void FloatingText::SetText(const std::string& text, Color color, Vector2 worldPos) {
    currentPos = worldPos;
    SetText(text, color);
}

// A pooled text comes back for a new message: its clock starts again.
void FloatingText::OnEnable() {
    age_ = 0;
    if (floatingText) {
        floatingText->color = color_;
    }
    // Places the text at once, without waiting for the first Update.
    Follow();
}

void FloatingText::Update() {
    age_ += Time::deltaTime();
    if (age_ >= lifeTime) {
        gameObject()->SetActive(false);
        return;
    }
    currentPos.y += riseSpeed * Time::deltaTime();
    if (floatingText && fadeTime > 0) {
        Color c = color_;
        // With the default times the alpha is full up to age 1.0, half at 1.25 (0.25 / 0.5) and
        // zero at 1.5. A fadeTime of 0 skips this division.
        c.a = color_.a * Mathf::Clamp01((lifeTime - age_) / fadeTime);
        floatingText->color = c;
    }
    Follow();
}

void FloatingText::Follow() {
    Camera* cam = Camera::main();
    auto* rect = GetComponent<ui::RectTransform>();
    if (cam && rect) {
        const Vector3 screen = cam->WorldToScreenPoint(currentPos);
        rect->SetCanvasPosition({screen.x, screen.y});
    }
}

DF_REGISTER_COMPONENT(FloatingText);

}  // namespace df
