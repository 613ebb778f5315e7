/*
 * Lays out a row of spears, watches a box for the hero and then sends the spears off in turn.
 * Start places them and begins polling through Check; the first detection ends the polling and
 * starts ShootCo, so the row fires once.
 */
#include "traps/SpearTrap.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Physics2D.h"
#include "platforms/SimplePathedMoving.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void SpearTrap::Reflect(Reflector<SpearTrap>& r) {
    r.Field("spearObj", &SpearTrap::spearObj);
    r.Field("numberOfSpear", &SpearTrap::numberOfSpear);
    r.Field("widthOfSpear", &SpearTrap::widthOfSpear);
    r.Field("arrangeToRight", &SpearTrap::arrangeToRight);
    r.Field("offset", &SpearTrap::offset);
    r.Field("localWaypoints", &SpearTrap::localWaypoints);
    r.Field("speed", &SpearTrap::speed);
    r.Field("delayWarning", &SpearTrap::delayWarning);
    r.Field("delayPerSpear", &SpearTrap::delayPerSpear);
    r.Field("sound", &SpearTrap::sound);
    r.Field("checkSize", &SpearTrap::checkSize);
    r.Field("checkOffset", &SpearTrap::checkOffset);
    r.Operation("Check", &SpearTrap::Check);
}

void SpearTrap::Start() {
    spearList.clear();
    if (spearObj) {
        const Vector3 origin = transform()->position() + Vector3(offset.x, offset.y, 0);
        // Uses the trap's own right axis, so a rotated trap gets a rotated row. With the defaults
        // the spears stand 0, 0.3, 0.6, 0.9 and 1.2 units along it.
        const Vector3 along = arrangeToRight ? transform()->right() : -transform()->right();
        for (int i = 0; i < numberOfSpear; ++i) {
            Vector3 at = origin + along * (widthOfSpear * static_cast<float>(i));
            // The first spear stands higher than the rest; it is also the first to fire.
            if (i == 0) {
                at.y += kFirstSpearRaise;
            }
            GameObject* spear = Engine::Current().Instantiate(
                *spearObj, at, spearObj->transform().rotation(), transform());
            spearList.emplace_back(spear);
        }
    }
    // The name has to match the one given to CancelInvoke in Check, or the polling would go on
    // after the trap has fired.
    InvokeRepeating("Check", &SpearTrap::Check, 0, kCheckInterval);
}

void SpearTrap::Check() {
    if (!GameManager::Instance) {
        return;
    }
    const Vector3 centre = transform()->position() + checkOffset;
    // With no direction and no distance the cast is a plain overlap test of the box at this spot.
    // checkOffset is added in world axes and does not turn with the trap.
    const RaycastHit2D hit = Physics2D::BoxCast(centre, checkSize, 0, Vector2::zero(), 0,
                                                GameManager::Instance->playerLayer);
    if (!hit) {
        return;
    }
    CancelInvoke("Check");
    StartRoutine(ShootCo());
}

Routine SpearTrap::ShootCo() {
    for (size_t i = 0; i < spearList.size(); ++i) {
        if (GameObject* spear = spearList[i].get()) {
            SoundManager::PlaySfx(sound);
            // Adding the mover here and not in Start is what holds each spear back until its turn.
            auto* mover = spear->AddComponent<SimplePathedMoving>();
            mover->Init(0, speed, localWaypoints, false);
        }
        // The first spear is the warning, so the long wait follows it: by default the spears leave
        // at about 0, 0.5, 0.6, 0.7 and 0.8 seconds. A spear that no longer exists still takes up
        // its wait.
        co_await WaitForSeconds(i == 0 ? delayWarning : delayPerSpear);
    }
}

DF_REGISTER_COMPONENT(SpearTrap);

}  // namespace df
