/*
 * Fades a sprite renderer or an image by changing the alpha of its colour over several frames.
 * Show and Hide both hand a target colour to FadeCo, and the shared fade_ handle lets a new fade
 * stop the one still running. Reads and writes of the colour go through color and SetColor, which
 * prefer the sprite renderer when both are set.
 */
#include "ui/BlackScreenSprite.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace df {

void BlackScreenSprite::Reflect(Reflector<BlackScreenSprite>& r) {
    r.Field("spriteRenderer", &BlackScreenSprite::spriteRenderer);
    r.Field("image", &BlackScreenSprite::image);
    r.Operation("Show", static_cast<void (BlackScreenSprite::*)(float)>(&BlackScreenSprite::Show));
    r.Operation("Hide", &BlackScreenSprite::Hide);
}

void BlackScreenSprite::Start() {
    instance = this;
    if (!spriteRenderer && !image) {
        spriteRenderer = GetComponent<SpriteRenderer>();
        if (!spriteRenderer) {
            image = GetComponent<ui::Image>();
        }
    }
    oriColor = color();
    // Keeps the original red, green and blue but with zero alpha, which makes it both the hidden
    // starting look and the target of Hide.
    oriColor.a = 0;
    SetColor(oriColor);
}

Color BlackScreenSprite::color() const {
    if (spriteRenderer) {
        return spriteRenderer->color;
    }
    return image ? image->color : Color::clear();
}

void BlackScreenSprite::SetColor(Color c) {
    if (spriteRenderer) {
        spriteRenderer->color = c;
    } else if (image) {
        image->color = c;
    }
}

void BlackScreenSprite::Show(float timer, Color color) {
    Color from = color;
    from.a = 0;
    // Show starts from fully transparent, even if an earlier fade had left the screen partly
    // covered. Hide has no such reset and eases from the current alpha.
    SetColor(from);
    color.a = 1;
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeCo(color, timer));
}

void BlackScreenSprite::Show(float timer) {
    Show(timer, Color::black());
}

void BlackScreenSprite::Hide(float timer) {
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeCo(oriColor, timer));
}

// The colour takes the target's red, green and blue at once; only the alpha eases.
Routine BlackScreenSprite::FadeCo(Color target, float duration) {
    const float a0 = color().a;
    Color c = target;
    if (duration <= 0) {
        SetColor(target);
        co_return;
    }
    float u = 0;
    while (u < 1) {
        c.a = Mathf::SmoothStep(a0, target.a, u);
        SetColor(c);
        co_await NextFrame();
        // With a duration of 1 and frames of 0.25, u runs 0, 0.25, 0.5, 0.75 and the loop ends at
        // 1. The last SetColor then lands exactly on the target, however uneven the frames were.
        u += Time::deltaTime() / duration;
    }
    SetColor(target);
}

DF_REGISTER_COMPONENT(BlackScreenSprite);

}  // namespace df
