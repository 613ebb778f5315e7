#pragma once

#include <memory>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/render/CameraShakeEffect.h"

namespace df {

// One screen shake: a full-screen wobble on the camera for `Duration` seconds, after which the
// component removes itself. The amplitude does not fade; the shake stops at once.
class CameraFX_Shake : public Component {
  public:
    static constexpr float kTimeXWrap = 100;
    // Size is in designer units; the shader wants a fraction of the screen.
    static constexpr float kAmplitudeScale = 0.008f;

    std::string SCShader = CameraShakeEffect::kShaderName;
    float TimeX = 1;
    float Size = 1;
    float Duration = 1;
    float Timer = 0;
    float Speed = 15;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ForceDestroy();
    // The running effect, or nullptr (no render system, no shader, or not yet drawn).
    const std::shared_ptr<CameraShakeEffect>& effect() const { return effect_; }

    static void Reflect(Reflector<CameraFX_Shake>& r);

  private:
    void AdvanceTime();
    void FeedShader(CameraShakeEffect& e, int sourceWidth, int sourceHeight);
    void FreeEffect();
    bool supported_ = false;
    std::shared_ptr<CameraShakeEffect> effect_;
};

}  // namespace df
