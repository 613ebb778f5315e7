#include "ui/BlackScreenUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace df {

void BlackScreenUI::Reflect(Reflector<BlackScreenUI>& r) {
    r.Field("canvas", &BlackScreenUI::canvas);
    r.Field("image", &BlackScreenUI::image);
    r.Operation("Show", static_cast<void (BlackScreenUI::*)(float)>(&BlackScreenUI::Show));
    r.Operation("Hide", &BlackScreenUI::Hide);
}

// Set up as soon as it exists, not at its first frame: a boss or a dialog may ask for a fade
// in the same frame the level starts.
void BlackScreenUI::Awake() {
    instance = this;
    IScreenFade::current = this;
    canvas = GetComponent<ui::CanvasGroup>();
    image = GetComponent<ui::Image>();
    SetAlpha(0);
}

void BlackScreenUI::Show(float timer, Color color) {
    if (image) {
        image->color = color;
    }
    Fade(0, 1, timer);
}

void BlackScreenUI::Show(float timer) {
    Show(timer, Color::black());
}

void BlackScreenUI::Hide(float timer) {
    Fade(1, 0, timer);
}

float BlackScreenUI::alpha() const {
    return canvas ? canvas->alpha : 0.0f;
}

void BlackScreenUI::SetAlpha(float a) {
    if (canvas) {
        canvas->alpha = a;
    }
}

void BlackScreenUI::Fade(float from, float target, float duration) {
    // A new fade replaces the one under way instead of fighting it frame by frame.
    StopRoutine(fade_);
    SetAlpha(from);
    fade_ = StartRoutine(FadeCo(target, duration));
}

Routine BlackScreenUI::FadeCo(float target, float duration) {
    const float a0 = alpha();
    if (duration <= 0) {
        SetAlpha(target);
        co_return;
    }
    float u = 0;
    while (u < 1) {
        SetAlpha(Mathf::SmoothStep(a0, target, u));
        co_await NextFrame();
        u += Time::deltaTime() / duration;
    }
    SetAlpha(target);
}

DF_REGISTER_COMPONENT(BlackScreenUI);

}  // namespace df
