#pragma once

#include <functional>
#include <string_view>

namespace df {

// The parameters of one running "CameraFX/Shake" full-screen effect, set by the camera code the
// way a material's values are. While any effect is registered with the render system
// (RenderSystem::AddShake), the world is drawn into a render target and copied to the screen
// in horizontal strips, each moved sideways by a sine wobble; the wobbles of all running
// effects add up. _Value2 (× canvas width) is the sideways amplitude, _Value3 (× canvas
// height) a vertical one, _Value the speed and _TimeX the running time.
class CameraShakeEffect {
  public:
    static constexpr const char* kShaderName = "CameraFX/Shake";

    float timeX = 1;
    float value = 15;
    float value2 = 0;
    float value3 = 0;
    float screenResolution[4] = {0, 0, 0, 0};
    bool enabled = true;

    // Called on every rendered frame before the effect is applied, with the size of the
    // source image, so the camera code can advance _TimeX per rendered frame and set
    // _ScreenResolution as a shader pass would.
    std::function<void(CameraShakeEffect&, int sourceWidth, int sourceHeight)> beforeRender;

    // By shader name: "_TimeX", "_Value", "_Value2", "_Value3"; false for any other.
    bool SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    // "_ScreenResolution"; false for any other.
    bool SetVector(std::string_view name, float x, float y, float z = 0, float w = 0);

    // Sideways and vertical displacement, in canvas units, of the strip whose top is at
    // canvas row `y`.
    float OffsetX(float y) const;
    float OffsetY() const;
};

}  // namespace df
