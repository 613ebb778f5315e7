#include "camera/CameraFX_Shake.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"

namespace df {

void CameraFX_Shake::Reflect(Reflector<CameraFX_Shake>& r) {
    r.Field("SCShader", &CameraFX_Shake::SCShader);
    r.Field("Size", &CameraFX_Shake::Size);
    r.Field("Duration", &CameraFX_Shake::Duration);
    r.Field("Speed", &CameraFX_Shake::Speed);
    r.Operation("ForceDestroy", &CameraFX_Shake::ForceDestroy);
}

void CameraFX_Shake::Start() {
    // Without the shader nothing is drawn, but the shake still times out and goes away.
    supported_ = RenderSystem::SupportsScreenEffect(SCShader);
}

void CameraFX_Shake::OnEnable() {
    Timer = 0;
}

void CameraFX_Shake::Update() {
    if (!effect_ && supported_) {
        if (RenderSystem* render = RenderSystem::Get()) {
            effect_ = render->AddShake();
            // A weak handle: the effect must not call back into a destroyed component.
            Ref<CameraFX_Shake> self(this);
            effect_->beforeRender = [self](CameraShakeEffect& e, int w, int h) {
                if (self) {
                    self->AdvanceTime();
                    self->FeedShader(e, w, h);
                }
            };
            FeedShader(*effect_, 0, 0);
        }
    }
    // A shake with no length ends at once instead of never.
    if (Duration <= 0) {
        ForceDestroy();
        return;
    }
    Timer += Time::deltaTime() / Duration;
    if (Timer > 1) {
        ForceDestroy();
    }
}

void CameraFX_Shake::AdvanceTime() {
    TimeX += Time::deltaTime();
    if (TimeX > kTimeXWrap) {
        TimeX = 0;
    }
}

void CameraFX_Shake::FeedShader(CameraShakeEffect& e, int sourceWidth, int sourceHeight) {
    e.SetFloat("_TimeX", TimeX);
    e.SetFloat("_Value", Speed);
    e.SetFloat("_Value2", Size * kAmplitudeScale);
    e.SetFloat("_Value3", Size * kAmplitudeScale);
    e.SetVector("_ScreenResolution", static_cast<float>(sourceWidth),
                static_cast<float>(sourceHeight));
}

void CameraFX_Shake::FreeEffect() {
    if (!effect_) {
        return;
    }
    effect_->beforeRender = nullptr;
    if (RenderSystem* render = RenderSystem::Get()) {
        render->RemoveShake(effect_);
    }
    effect_.reset();
}

void CameraFX_Shake::OnDisable() {
    FreeEffect();
}

void CameraFX_Shake::OnDestroy() {
    FreeEffect();
}

void CameraFX_Shake::ForceDestroy() {
    // The picture stops shaking this frame, not when the component is swept up.
    FreeEffect();
    supported_ = false;
    Engine::Current().Destroy(this);
}

DF_REGISTER_COMPONENT(CameraFX_Shake);

}  // namespace df
