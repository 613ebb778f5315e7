/*
 * Plays the landing of a boulder on its first collision, whatever it strikes, and then removes
 * itself. Only this component goes; the boulder and its body stay in the scene and keep rolling
 * under physics.
 */
#include "traps/SmartFallingStone.h"

#include "camera/CameraFX.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "pool/SpawnSystemHelper.h"
#include "sound/SoundManager.h"

namespace df {

void SmartFallingStone::Reflect(Reflector<SmartFallingStone>& r) {
    r.Field("rig", &SmartFallingStone::rig);
    r.Field("torgeForce", &SmartFallingStone::torgeForce);
    r.Field("addForcePosition", &SmartFallingStone::addForcePosition);
    r.Field("hitGroundFX", &SmartFallingStone::hitGroundFX);
    r.Field("soundHitGround", &SmartFallingStone::soundHitGround);
    r.Field("playEarthQuakeOnHit", &SmartFallingStone::playEarthQuakeOnHit);
    r.Field("_eqTime", &SmartFallingStone::_eqTime);
    r.Field("_eqSpeed", &SmartFallingStone::_eqSpeed);
    r.Field("_eqSize", &SmartFallingStone::_eqSize);
}

void SmartFallingStone::Awake() {
    // A body assigned beforehand wins over the one on this object.
    if (!rig) {
        rig = GetComponent<Rigidbody2D>();
    }
}

void SmartFallingStone::OnCollisionEnter2D(const Collision2D& /*collision*/) {
    // Covers a second contact that arrives before the removal requested below has taken effect.
    if (isWorked) {
        return;
    }
    const Vector3 here = transform()->position();
    if (hitGroundFX) {
        SpawnSystemHelper::GetNextObject(hitGroundFX.get(), true, here);
    }
    if (playEarthQuakeOnHit) {
        CameraFX::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    }
    SoundManager::PlaySfx(soundHitGround);
    if (rig) {
        // The push runs along world x but acts, by default, half a unit above the object's
        // position, so it turns the stone as well as shoving it. A negative torgeForce pushes it
        // the other way.
        rig->AddForceAtPosition({torgeForce, 0}, Vector2(here) + addForcePosition);
    }
    isWorked = true;
    // Passes the component, not gameObject(), so the stone itself survives.
    Engine::Current().Destroy(this);
}

DF_REGISTER_COMPONENT(SmartFallingStone);

}  // namespace df
