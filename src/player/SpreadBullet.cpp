/*
 * Turns one activation into a loop of burst::Launch calls and then deactivates the object, so
 * enabling it again fires another ring.
 */
#include "player/SpreadBullet.h"

#include "platform/core/GameObject.h"
#include "player/BurstLaunch.h"
#include "player/Projectile.h"

namespace df {

void SpreadBullet::Reflect(Reflector<SpreadBullet>& r) {
    r.Field("numberBullet", &SpreadBullet::numberBullet);
    r.Field("damagePerBullet", &SpreadBullet::damagePerBullet);
    r.Field("projectile", &SpreadBullet::projectile);
    r.Field("bulletSpeed", &SpreadBullet::bulletSpeed);
}

void SpreadBullet::OnEnable() {
    for (int k = 0; k < numberBullet; ++k) {
        // With 10 shots the step is 36 degrees: the last leaves at 324, and none doubles the
        // first.
        const float angle = kFullTurn / static_cast<float>(numberBullet) * static_cast<float>(k);
        burst::Launch(projectile, *gameObject(), angle, damagePerBullet, bulletSpeed);
    }
    gameObject()->SetActive(false);
}

DF_REGISTER_COMPONENT(SpreadBullet);

}  // namespace df
