#include "session/FloatingText.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace df {

void FloatingText::Reflect(Reflector<FloatingText>& r) {
    r.Field("floatingText", &FloatingText::floatingText);
}

void FloatingText::SetText(const std::string& text, Color color) {
    if (floatingText) {
        floatingText->SetText(text);
        floatingText->color = color;
    }
}

void FloatingText::SetText(const std::string& text, Color color, Vector2 worldPos) {
    currentPos = worldPos;
    SetText(text, color);
}

void FloatingText::Update() {
    Camera* cam = Camera::main();
    auto* rect = GetComponent<ui::RectTransform>();
    if (cam && rect) {
        const Vector3 screen = cam->WorldToScreenPoint(currentPos);
        rect->SetCanvasPosition({screen.x, screen.y});
    }
}

DF_REGISTER_COMPONENT(FloatingText);

}  // namespace df
