/*
 * Turns the target's sideways travel since Start into texture offsets, without moving the quads
 * here. Start falls back to the main camera and stores the reference position; Update derives each
 * offset afresh from it, so no error builds up from frame to frame.
 */
#include "level/BackGroundController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/ScrollingQuad.h"

namespace df {

void BackGroundController::Reflect(Reflector<BackGroundController>& r) {
    r.Field("Background", &BackGroundController::Background);
    r.Field("Midground", &BackGroundController::Midground);
    r.Field("Forceground", &BackGroundController::Forceground);
    r.Field("speedBG", &BackGroundController::speedBG);
    r.Field("speedMG", &BackGroundController::speedMG);
    r.Field("speedFG", &BackGroundController::speedFG);
    r.Field("target", &BackGroundController::target);
}

void BackGroundController::Start() {
    if (!target && Camera::main()) {
        target = Camera::main()->gameObject();
    }
    startPosX = target ? target->transform().position().x : 0;
}

void BackGroundController::Update() {
    if (!target) {
        return;
    }
    const float d = target->transform().position().x - startPosX;
    const auto scroll = [d](ScrollingQuad* quad, float speed) {
        if (quad) {
            // Keeps the offset within one texture width: 12.5 units at speed 0.1 make 1.25, which
            // wraps to 0.25. The vertical offset is kept.
            quad->SetTextureOffset({Mathf::Repeat(d * speed, 1), quad->textureOffset.y});
        }
    };
    scroll(Background.get(), speedBG);
    scroll(Midground.get(), speedMG);
    scroll(Forceground.get(), speedFG);
}

DF_REGISTER_COMPONENT(BackGroundController);

}  // namespace df
