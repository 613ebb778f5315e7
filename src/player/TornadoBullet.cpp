/*
 * Plays its sound, launches one or two shots through burst::Launch while being enabled, then
 * deactivates its object. The settings are read at that moment, so Init has to run before the
 * activation it is meant for.
 */
#include "player/TornadoBullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/BurstLaunch.h"
#include "player/Projectile.h"
#include "sound/SoundManager.h"

namespace df {

void TornadoBullet::Reflect(Reflector<TornadoBullet>& r) {
    r.Field("TA_twoDirection", &TornadoBullet::TA_twoDirection);
    r.Field("damagePerBullet", &TornadoBullet::damagePerBullet);
    r.Field("projectile", &TornadoBullet::projectile);
    r.Field("bulletSpeed", &TornadoBullet::bulletSpeed);
    r.Field("sound", &TornadoBullet::sound);
}

void TornadoBullet::Init(bool value, int _damagePerBullet, float _bulletSpeed) {
    TA_twoDirection = value;
    damagePerBullet = _damagePerBullet;
    bulletSpeed = _bulletSpeed;
}

void TornadoBullet::OnEnable() {
    SoundManager::PlaySfx(sound);
    const int count = TA_twoDirection ? 2 : 1;
    for (int k = 0; k < count; ++k) {
        // k is 0 or 1, so the angles are 0 and 180 degrees.
        burst::Launch(projectile, *gameObject(), static_cast<float>(k) * kTwoWayStep,
                      damagePerBullet, bulletSpeed);
    }
    gameObject()->SetActive(false);
}

DF_REGISTER_COMPONENT(TornadoBullet);

}  // namespace df
