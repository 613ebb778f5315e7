/*
 * Refills the format every frame, which catches a rebound key or a changed device without any
 * notification.
 */
#include "values/ButtonPromptText.h"

#include "platform/ui/Text.h"
#include "values/ButtonPrompt.h"

namespace df {

void ButtonPromptText::Reflect(Reflector<ButtonPromptText>& r) {
    r.Field("format", &ButtonPromptText::format);
}

void ButtonPromptText::Start() {
    Update();
}

void ButtonPromptText::Update() {
    const std::string text = ButtonPrompt::Fill(format);
    // Spares the text object a rewrite while nothing changed.
    if (text == shown_) {
        return;
    }
    shown_ = text;
    if (auto* t = GetComponent<ui::Text>()) {
        t->SetText(text);
    }
}

DF_REGISTER_COMPONENT(ButtonPromptText);

}  // namespace df
