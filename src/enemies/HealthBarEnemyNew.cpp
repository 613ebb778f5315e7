/*
 * Start saves both sprite colours and then hides the bar, so it must run before UpdateValue, which
 * writes those colours back. UpdateValue rescales the fill and schedules HideBar, which starts the
 * fade routine. Update keeps the bar at the target's position plus the offset.
 */
#include "enemies/HealthBarEnemyNew.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace df {

void HealthBarEnemyNew::Reflect(Reflector<HealthBarEnemyNew>& r) {
    r.Field("healthBar", &HealthBarEnemyNew::healthBar);
    r.Field("showTime", &HealthBarEnemyNew::showTime);
    r.Field("hideSpeed", &HealthBarEnemyNew::hideSpeed);
    r.Field("backgroundImage", &HealthBarEnemyNew::backgroundImage);
    r.Field("barImage", &HealthBarEnemyNew::barImage);
    r.Field("target", &HealthBarEnemyNew::target);
    r.Field("offset", &HealthBarEnemyNew::offset);
    r.Operation("HideBar", &HealthBarEnemyNew::HideBar);
}

void HealthBarEnemyNew::Start() {
    SetFillScale(1);
    if (backgroundImage) {
        oriBGImage = backgroundImage->color;
    }
    if (barImage) {
        oriBarImage = barImage->color;
    }
    SetAlpha(0);
}

void HealthBarEnemyNew::Update() {
    if (target) {
        transform()->SetPosition(target->transform().position() + offset);
    }
}

// Places the bar at once instead of leaving it to the next Update; a null target leaves it where
// it is.
void HealthBarEnemyNew::Init(Transform* _target, Vector3 _offset) {
    target = _target ? _target->gameObject() : nullptr;
    offset = _offset;
    if (target) {
        transform()->SetPosition(target->transform().position() + offset);
    }
}

void HealthBarEnemyNew::UpdateValue(float value) {
    // Both the running fade and the pending hide must go, or an earlier change would hide the bar
    // too soon.
    StopRoutine(fade_);
    CancelInvoke("HideBar");
    if (backgroundImage) {
        backgroundImage->color = oriBGImage;
    }
    if (barImage) {
        barImage->color = oriBarImage;
    }
    // Negative values count as empty: -0.2 becomes 0, which destroys the bar instead of scheduling
    // a hide. Nothing caps values above 1.
    const float fill = Mathf::Max(0.0f, value);
    SetFillScale(fill);
    if (fill > 0) {
        Invoke("HideBar", &HealthBarEnemyNew::HideBar, showTime);
    } else {
        Engine::Current().Destroy(gameObject());
    }
}

void HealthBarEnemyNew::HideBar() {
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeCo(0));
}

Routine HealthBarEnemyNew::FadeCo(float targetAlpha) {
    const float a0 =
        barImage ? barImage->color.a : (backgroundImage ? backgroundImage->color.a : 0);
    float u = 0;
    while (u < 1) {
        SetAlpha(Mathf::SmoothStep(a0, targetAlpha, u));
        co_await NextFrame{};
        // hideSpeed is a duration in seconds: at 0.5, a 0.1 s frame adds 0.2. Zero or less
        // finishes after one frame.
        u += hideSpeed > 0 ? Time::deltaTime() / hideSpeed : 1;
    }
    SetAlpha(targetAlpha);
}

void HealthBarEnemyNew::SetAlpha(float alpha) {
    if (backgroundImage) {
        backgroundImage->color.a = alpha;
    }
    if (barImage) {
        barImage->color.a = alpha;
    }
}

void HealthBarEnemyNew::SetFillScale(float x) {
    if (!healthBar) {
        return;
    }
    const Vector3 s = healthBar->transform().localScale();
    healthBar->transform().SetLocalScale(Vector3(x, s.y, 0));
}

DF_REGISTER_COMPONENT(HealthBarEnemyNew);

}  // namespace df
