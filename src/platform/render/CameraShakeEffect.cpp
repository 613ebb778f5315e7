/*
 * Stores the shake parameters under their shader names and turns them into strip offsets. The
 * setters report an unknown name with false, while GetFloat gives 0 for one, which looks the same
 * as a stored 0. OffsetX and OffsetY read the stored values on each call.
 */
#include "platform/render/CameraShakeEffect.h"

#include <cmath>

#include "platform/render/CameraView.h"

namespace df {
namespace {
// Waves down the screen: enough to read as a wobble, not a tilt.
constexpr float kWavesPerScreen = 3;
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

bool CameraShakeEffect::SetFloat(std::string_view name, float v) {
    if (name == "_TimeX") {
        timeX = v;
    } else if (name == "_Value") {
        value = v;
    } else if (name == "_Value2") {
        value2 = v;
    } else if (name == "_Value3") {
        value3 = v;
    } else {
        return false;
    }
    return true;
}

float CameraShakeEffect::GetFloat(std::string_view name) const {
    if (name == "_TimeX") {
        return timeX;
    }
    if (name == "_Value") {
        return value;
    }
    if (name == "_Value2") {
        return value2;
    }
    if (name == "_Value3") {
        return value3;
    }
    return 0;
}

bool CameraShakeEffect::SetVector(std::string_view name, float x, float y, float z, float w) {
    if (name != "_ScreenResolution") {
        return false;
    }
    screenResolution[0] = x;
    screenResolution[1] = y;
    screenResolution[2] = z;
    screenResolution[3] = w;
    return true;
}

float CameraShakeEffect::OffsetX(float y) const {
    // Three waves over 720 rows make one wave 240 rows long, so row 60 is a quarter wave ahead of
    // row 0.
    const float phase = timeX * value + kTwoPi * kWavesPerScreen * y / CameraView::kCanvasHeight;
    return value2 * CameraView::kCanvasWidth * std::sin(phase);
}

float CameraShakeEffect::OffsetY() const {
    // No row enters here, so the whole picture moves together; a value3 of 0.01 swings it 7.2
    // units each way.
    return value3 * CameraView::kCanvasHeight * std::cos(timeX * value);
}

}  // namespace df
