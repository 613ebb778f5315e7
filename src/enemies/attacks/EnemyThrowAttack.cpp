/*
 * Throws a grenade as a physics body pushed once along its launch angle. AllowAction() and
 * CheckPlayer() are queries for the caller, Action() starts the cooldown, and Throw() creates,
 * sets up and launches the grenade. Throw() checks neither cooldown nor range itself.
 */
#include "enemies/attacks/EnemyThrowAttack.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "player/Grenade.h"
#include "pool/SpawnSystemHelper.h"

namespace df {

void EnemyThrowAttack::Reflect(Reflector<EnemyThrowAttack>& r) {
    r.Field("throwAction", &EnemyThrowAttack::throwAction);
    r.Field("angleThrow", &EnemyThrowAttack::angleThrow);
    r.Field("throwForce", &EnemyThrowAttack::throwForce);
    r.Field("addTorque", &EnemyThrowAttack::addTorque);
    r.Field("throwRate", &EnemyThrowAttack::throwRate);
    r.Field("throwPosition", &EnemyThrowAttack::throwPosition);
    r.Field("_Grenade", &EnemyThrowAttack::_Grenade);
    r.Field("delayWhenContactGround", &EnemyThrowAttack::delayWhenContactGround);
    r.Field("makeDamage", &EnemyThrowAttack::makeDamage);
    r.Field("radius", &EnemyThrowAttack::radius);
    r.Field("fireFX", &EnemyThrowAttack::fireFX);
    r.Field("targetPlayer", &EnemyThrowAttack::targetPlayer);
    r.Field("checkPoint", &EnemyThrowAttack::checkPoint);
    r.Field("radiusDetectPlayer", &EnemyThrowAttack::radiusDetectPlayer);
    r.Operation("Action", &EnemyThrowAttack::Action);
}

bool EnemyThrowAttack::AllowAction() const {
    return Time::time() - lastShoot > throwRate;
}

bool EnemyThrowAttack::CheckPlayer() const {
    // In automatic mode the hero's distance does not matter, which leaves the cooldown as the
    // limit on throwing.
    if (throwAction == ThrowAction::ThrowAuto) {
        return true;
    }
    const Vector3 c = checkPoint ? checkPoint->transform().position() : transform()->position();
    return static_cast<bool>(
        Physics2D::CircleCast({c.x, c.y}, radiusDetectPlayer, {0, 0}, 0, targetPlayer));
}

void EnemyThrowAttack::Action() {
    // Without a grenade template no throw can follow, so the cooldown is not started either.
    if (_Grenade) {
        lastShoot = Time::time();
    }
}

void EnemyThrowAttack::Throw(bool isFacingRight) {
    if (!_Grenade) {
        return;
    }
    const Vector3 from =
        throwPosition ? throwPosition->transform().position() : transform()->position();
    GameObject* obj =
        Engine::Current().Instantiate(*_Grenade->gameObject(), from, Quaternion::identity());
    if (auto* grenade = obj->GetComponent<Grenade>()) {
        grenade->Init(delayWhenContactGround, makeDamage, radius, false);
    }
    // Facing left always throws at 135 degrees, whatever the right-hand angle is.
    const float angle = isFacingRight ? angleThrow : kLeftAngle;
    // The rotation has to come before right() is read below, since that axis is the launch
    // direction.
    obj->transform().SetRotation(Quaternion::Euler(0, 0, angle));
    if (auto* body = obj->GetComponent<Rigidbody2D>()) {
        const Vector3 dir = obj->transform().right();
        // At 60 degrees the direction is about (0.5, 0.87), so a throwForce of 300 pushes with
        // (150, 260). At 135 degrees it is (-0.71, 0.71), giving (-212, 212).
        body->AddForce(Vector2{dir.x, dir.y} * throwForce);
        // Scaled by the horizontal part, so the spin changes sign with the side: with addTorque =
        // 100 about 50 at 60 degrees and -71 at 135.
        body->AddTorque(dir.x * addTorque);
    }
    if (fireFX) {
        SpawnSystemHelper::GetNextObject(fireFX.get(), true, {from.x, from.y});
    }
}

DF_REGISTER_COMPONENT(EnemyThrowAttack);

}  // namespace df
