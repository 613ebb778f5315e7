/*
 * Drives two linked platforms that move by equal and opposite amounts. PlayerStandOn and
 * PlayerLeave only set flags; Update reads them each frame and does the moving through MovePair.
 * While something stands on one side, that side sinks at speedHasPlayer; otherwise the pair
 * returns at speedNoPlayer to the heights saved in Start. Once a move reaches its end, isLimited
 * stops further work until one of the two calls clears it.
 */
#include "traps/TruckleController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platforms/PlatformCarrier.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

void TruckleController::Reflect(Reflector<TruckleController>& r) {
    r.Field("firstPlatform", &TruckleController::firstPlatform);
    r.Field("secondPlatform", &TruckleController::secondPlatform);
    r.Field("limitLeftPoint", &TruckleController::limitLeftPoint);
    r.Field("limitRightPoint", &TruckleController::limitRightPoint);
    r.Field("speedHasPlayer", &TruckleController::speedHasPlayer);
    r.Field("speedNoPlayer", &TruckleController::speedNoPlayer);
    r.Operation("PlayerLeave", &TruckleController::PlayerLeave);
}

void TruckleController::Start() {
    if (firstPlatform) {
        originalLeftPoint = firstPlatform->transform().position();
    }
    if (secondPlatform) {
        originalRightPoint = secondPlatform->transform().position();
    }
}

// The first load wins: until PlayerLeave runs, further calls are ignored, even for the other side.
void TruckleController::PlayerStandOn(bool isRight, bool isObjectStand) {
    if (isPlayerStand) {
        return;
    }
    isObjectStandingOn = isObjectStand;
    isPlayerStand = true;
    isPlayerStandOnRight = isRight;
    isLimited = false;
}

void TruckleController::PlayerLeave() {
    isPlayerStand = false;
    isLimited = false;
    isObjectStandingOn = false;
}

void TruckleController::MovePair(float left) {
    const auto move = [](GameObject* platform, float d) {
        const Vector3 v = platform->transform().up() * d;
        // A platform with a carrier has to move through it, as that is what takes the riders
        // along; the plain Translate moves the platform alone.
        if (auto* carrier = platform->GetComponent<PlatformCarrier>()) {
            carrier->Move(v);
        } else {
            platform->transform().Translate(v, Space::World);
        }
    };
    move(firstPlatform, left);
    move(secondPlatform, -left);
}

void TruckleController::Update() {
    if (isLimited || !firstPlatform || !secondPlatform) {
        return;
    }
    const float leftY = firstPlatform->transform().position().y;
    if (isPlayerStand) {
        Player* hero = GameManager::HeroOrNull();
        // A jump off the platform holds the pair until the hero lands again.
        if (!isObjectStandingOn && (!hero || !hero->isGrounded())) {
            return;
        }
        const float d = speedHasPlayer * Time::deltaTime();
        if (isPlayerStandOnRight) {
            // Weight on the right raises the left platform. With speedHasPlayer at 2 and a 0.02
            // second frame, the left rises 0.04 and the right drops 0.04.
            MovePair(d);
            // Tested after the move, so the platform can pass its limit by up to one frame's step.
            // Without a limit point the pair keeps moving.
            if (limitLeftPoint && firstPlatform->transform().position().y >=
                                      limitLeftPoint->transform().position().y) {
                isLimited = true;
            }
        } else {
            MovePair(-d);
            if (limitRightPoint && secondPlatform->transform().position().y >=
                                       limitRightPoint->transform().position().y) {
                isLimited = true;
            }
        }
        return;
    }
    const float d = speedNoPlayer * Time::deltaTime();
    // Only the left height is compared, because the right one mirrors it. If the left started at 5
    // and is now at 4, it climbs until it is at 5 or just above, then isLimited ends the return.
    // Without that flag the overshoot would be corrected back and forth.
    if (leftY > originalLeftPoint.y) {
        MovePair(-d);
        if (firstPlatform->transform().position().y <= originalLeftPoint.y) {
            isLimited = true;
        }
    } else if (leftY < originalLeftPoint.y) {
        MovePair(d);
        if (firstPlatform->transform().position().y >= originalLeftPoint.y) {
            isLimited = true;
        }
    }
}

DF_REGISTER_COMPONENT(TruckleController);

}  // namespace df
