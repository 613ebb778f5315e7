/*
 * Plays a short scene the first time the hero enters the trigger. OnTriggerEnter2D marks the point
 * as used and starts LookCo, which moves the camera limits, freezes the hero, stops the camera's
 * following and pans to the target and back. It can then walk the hero to a spot, open a gate and
 * change the music before it returns control. The routine spans many frames, so it tests its
 * camera and hero references again after waiting.
 */
#include "camera/CameraLookPoint.h"

#include "camera/CameraFollow.h"
#include "common/ILevelMenus.h"
#include "common/IWarningBanner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

namespace {
constexpr float kMusicVolume = 1;

Player* Hero() {
    if (GameManager::Instance && GameManager::Instance->Player) {
        return GameManager::Instance->Player.get();
    }
    return Engine::Current().FindObjectOfType<Player>();
}

// One frame of a pan: a rate of zero or less would never arrive and leave the hero frozen, so
// it arrives at once.
float Advance(float p, float rate) {
    // At a rate of 2, a 0.02 s frame adds 0.04, so a full move takes about half a second. The cap
    // at 1 makes the last step land on the end point instead of past it.
    return rate > 0 ? Mathf::Min(1.0f, p + Time::deltaTime() * rate) : 1.0f;
}

// The enemy groups' warning banner; a level without the overlay shows none.
void ShowWarning(bool show) {
    if (IWarningBanner::current) {
        IWarningBanner::current->ShowWarning(show);
    }
}

void ShowControls(bool on) {
    if (ILevelMenus::current) {
        ILevelMenus::current->TurnController(on);
    }
}
}  // namespace

void CameraLookPoint::Reflect(Reflector<CameraLookPoint>& r) {
    r.Field("setCameraLimitMin", &CameraLookPoint::setCameraLimitMin);
    r.Field("setCameraLimitMax", &CameraLookPoint::setCameraLimitMax);
    r.Field("movePlayerToPoint", &CameraLookPoint::movePlayerToPoint);
    r.Field("activeGate", &CameraLookPoint::activeGate);
    r.Field("changeGameMusic", &CameraLookPoint::changeGameMusic);
    r.Field("soundShowUp", &CameraLookPoint::soundShowUp);
    r.Field("cameraMoveToSpeed", &CameraLookPoint::cameraMoveToSpeed);
    r.Field("cameraMoveBackSpeed", &CameraLookPoint::cameraMoveBackSpeed);
    r.Field("targetCameraLook", &CameraLookPoint::targetCameraLook);
    r.Field("limitMinPos", &CameraLookPoint::limitMinPos);
    r.Field("limitMaxPos", &CameraLookPoint::limitMaxPos);
    r.Field("movePlayerSpeed", &CameraLookPoint::movePlayerSpeed);
    r.Field("movePlayerToPointPos", &CameraLookPoint::movePlayerToPointPos);
    r.Field("delayGate", &CameraLookPoint::delayGate);
    r.Field("theGate", &CameraLookPoint::theGate);
    r.Field("newMusic", &CameraLookPoint::newMusic);
}

void CameraLookPoint::Start() {
    mainCamera = CameraFollow::Instance;
}

void CameraLookPoint::OnTriggerEnter2D(Collider2D* other) {
    Player* hero = Hero();
    if (isWorked || !other || !hero || other->gameObject() != hero->gameObject()) {
        return;
    }
    // The camera may not have registered when Start ran, so it is looked up once more here.
    if (!mainCamera) {
        mainCamera = CameraFollow::Instance;
    }
    // Without the level camera there is nothing to show; the point stays armed.
    if (!mainCamera) {
        return;
    }
    // Set before the routine starts, so that entering again during the scene cannot start a second
    // one.
    isWorked = true;
    StartRoutine(LookCo());
}

Routine CameraLookPoint::LookCo() {
    Ref<CameraFollow> cam = mainCamera;
    Ref<Player> hero = Hero();
    // A missing marker skips its step rather than taking the game down.
    if (setCameraLimitMin && limitMinPos) {
        // Only the sideways limit moves; the height limits stay. It must be set before the return
        // pan, which reads _min.x.
        cam->_min.x = limitMinPos->transform().position().x;
    }
    if (setCameraLimitMax && limitMaxPos) {
        cam->_max.x = limitMaxPos->transform().position().x;
    }

    if (hero) {
        hero->Frozen(true);
    }
    ShowControls(false);
    SoundManager::PlaySfx(soundShowUp);
    // Without this DoFollowPlayer would write its own position over the pan.
    cam->isFollowing = false;
    mainCameraStartPoint = cam->transform()->position();
    SoundManager::PauseMusic(true);
    ShowWarning(true);

    const Vector3 start = mainCameraStartPoint;
    Vector3 target = start;
    // With no target the pan still takes its time, but the camera stands still. The camera's own z
    // is kept so that its depth does not change.
    if (targetCameraLook) {
        const Vector3 look = targetCameraLook->transform().position();
        target = {look.x, look.y, start.z};
    }
    for (float p = 0; p < 1;) {
        p = Advance(p, cameraMoveToSpeed);
        if (cam) {
            cam->transform()->SetPosition(start + (target - start) * p);
        }
        co_await NextFrame();
    }

    // With setCameraLimitMin on, the pan ends with the left edge of the view on _min.x: a limit of
    // 20 and a half width of 8 give x = 28. Otherwise it returns to where it began.
    Vector3 back = start;
    if (setCameraLimitMin && cam) {
        back = {cam->_min.x + cam->CameraHalfWidth(), start.y, start.z};
    }
    for (float p = 0; p < 1;) {
        p = Advance(p, cameraMoveBackSpeed);
        if (cam) {
            cam->transform()->SetPosition(target + (back - target) * p);
        }
        co_await NextFrame();
    }

    if (movePlayerToPoint && movePlayerToPointPos && hero) {
        const Vector3 from = hero->transform()->position();
        const Vector3 spot = movePlayerToPointPos->transform().position();
        // The hero keeps his own height and takes only x and z from the marker.
        const Vector3 to{spot.x, from.y, spot.z};
        for (float p = 0; p < 1;) {
            p = Advance(p, movePlayerSpeed);
            if (hero) {
                hero->transform()->SetPosition(from + (to - from) * p);
            }
            co_await NextFrame();
        }
    }

    // The delay belongs to the gate: when no gate is opened, the routine goes on without waiting.
    if (activeGate && theGate) {
        theGate->SetActive(true);
        co_await WaitForSeconds(delayGate);
    }
    if (changeGameMusic) {
        SoundManager::PlayMusic(newMusic, kMusicVolume);
    }

    // Undoes the steps taken before the pan, whichever optional parts were skipped. An early exit
    // added above would have to do the same, or the hero would stay frozen and the controls off.
    // The moved limits remain in force.
    if (cam) {
        cam->isFollowing = true;
    }
    ShowWarning(false);
    SoundManager::PauseMusic(false);
    if (hero) {
        hero->Frozen(false);
    }
    ShowControls(true);
}

DF_REGISTER_COMPONENT(CameraLookPoint);

}  // namespace df
