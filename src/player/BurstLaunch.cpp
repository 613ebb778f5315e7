/*
 * Takes a projectile from the pool, places it at the emitter, aims it by angle and then activates
 * it.
 */
#include "player/BurstLaunch.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/Projectile.h"
#include "pool/SpawnSystemHelper.h"

namespace df::burst {
namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;

}  // namespace

void Launch(const Ref<Projectile>& projectile, GameObject& emitter, float angleDeg, int damage,
            float speed) {
    if (!projectile) {
        return;
    }
    GameObject* shot = SpawnSystemHelper::GetNextObject(projectile->gameObject(), false);
    if (!shot) {
        return;
    }
    shot->transform().SetPosition(emitter.transform().position());
    // cos and sin take radians and give a direction of length 1: 0 degrees is (1, 0), and 90 is
    // about (0, 1), straight up.
    const float a = angleDeg * kDegToRad;
    if (auto* p = shot->GetComponent<Projectile>()) {
        p->Initialize(&emitter, {std::cos(a), std::sin(a)}, {0, 0}, false, false, damage, speed);
    }
    // Activated last, so the shot already has its position, direction and speed when it starts to
    // run.
    shot->SetActive(true);
}

}  // namespace df::burst
