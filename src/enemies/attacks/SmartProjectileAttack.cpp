/*
 * Computes a ballistic shot by trial and error, then fires it. Shoot() picks the target and starts
 * CheckTarget(), which runs Search() over simulated arcs, turns the barrel, launches the arrow and
 * hands over to ReloadingCo(). isAvailable guards the whole chain: Shoot() clears it and the end
 * of the reload sets it again. Search() and the arc sampling also write to members, among them
 * force, x1 and y1.
 */
#include "enemies/attacks/SmartProjectileAttack.h"

#include <algorithm>
#include <cmath>

#include "enemies/projectiles/ArrowProjectile.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Physics2D.h"
#include "player/UltiHelper.h"
#include "sound/SoundManager.h"

namespace df {

void SmartProjectileAttack::Reflect(Reflector<SmartProjectileAttack>& r) {
    r.Field("shootingType", &SmartProjectileAttack::shootingType);
    r.Field("shootingTarget", &SmartProjectileAttack::shootingTarget);
    r.Field("arrow", &SmartProjectileAttack::arrow);
    r.Field("startFX", &SmartProjectileAttack::startFX);
    r.Field("shootRate", &SmartProjectileAttack::shootRate);
    r.Field("gravityScale", &SmartProjectileAttack::gravityScale);
    r.Field("fixedTarget", &SmartProjectileAttack::fixedTarget);
    r.Field("stepCheck", &SmartProjectileAttack::stepCheck);
    r.Field("headPos", &SmartProjectileAttack::headPos);
    r.Field("cannonBody", &SmartProjectileAttack::cannonBody);
    r.Field("fixedAngle", &SmartProjectileAttack::fixedAngle);
    r.Field("stepForceCheck", &SmartProjectileAttack::stepForceCheck);
    r.Field("force", &SmartProjectileAttack::force);
    r.Field("stepAngleCheck", &SmartProjectileAttack::stepAngleCheck);
    r.Field("soundShootVolume", &SmartProjectileAttack::soundShootVolume);
    r.Field("soundShoot", &SmartProjectileAttack::soundShoot);
    r.Field("firePoint", &SmartProjectileAttack::firePoint);
    r.Operation("ShootAtFixedTarget", &SmartProjectileAttack::ShootAtFixedTarget);
}

void SmartProjectileAttack::Start() {
    anim = GetComponent<Animator>();
}

bool SmartProjectileAttack::Shoot(GameObject* targetPosition) {
    if (!isAvailable) {
        return false;
    }
    if (shootingTarget == ShootingTarget::DetectedTarget) {
        // A null target does not cancel the shot: the cannon falls back to fixedTarget if it has
        // one.
        forceManualShoot = targetPosition != nullptr;
        if (forceManualShoot) {
            const Vector3 p = targetPosition->transform().position();
            // The position is copied here, so a detected target that moves on before the launch is
            // not followed.
            forceManualShootPoint = {p.x, p.y};
        }
    } else {
        forceManualShoot = false;
    }
    if (!forceManualShoot && !fixedTarget) {
        return false;  // nothing to aim at
    }
    isTargetRight = AimPoint().x > transform()->position().x;
    StartRoutine(CheckTarget());
    isAvailable = false;
    return true;
}

void SmartProjectileAttack::ShootAtFixedTarget() {
    Shoot(nullptr);
}

Vector2 SmartProjectileAttack::AimPoint() const {
    if (forceManualShoot) {
        return forceManualShootPoint;
    }
    const Vector3 p = fixedTarget ? fixedTarget->transform().position() : transform()->position();
    return {p.x, p.y};
}

Vector2 SmartProjectileAttack::FirePosition() const {
    const Vector3 p = firePoint ? firePoint->transform().position() : transform()->position();
    return {p.x, p.y};
}

// Samples the arc of one trial launch and returns the smallest distance from a sample to the
// target. The launch point is sample 0, so the result never exceeds the straight distance between
// from and aim.
float SmartProjectileAttack::ClosestApproach(Vector2 from, Vector2 aim, float angle,
                                             float launchForce) {
    const Vector2 d = UltiHelper::AngleToVector2(angle);
    const float g = Physics2D::gravity().y;
    const float dt = Time::fixedDeltaTime();
    float closest = kStartBest;
    float previousY = 0;
    for (int i = 0; i < kMaxSamples; ++i) {
        // With a physics step of 0.02 s and stepCheck = 0.1 the samples lie 2 ms apart, so
        // kMaxSamples covers 20 s of flight.
        const float t = dt * stepCheck * static_cast<float>(i);
        x1 = from.x + launchForce * d.x * t;
        y1 = from.y + launchForce * d.y * t + 0.5f * g * gravityScale * t * t;
        closest = std::min(closest, Vector2::Distance(aim, {x1, y1}));
        // Past the target's height and on the way down: the arc will not come back.
        if (i > 0 && y1 < aim.y && y1 < previousY) {
            break;
        }
        previousY = y1;
    }
    return closest;
}

// Hill climb over one variable, angle or force, while the other stays fixed. The first trial is
// accepted because kStartBest is huge, and the loop ends at the first trial that comes no closer
// than the one before.
SmartProjectileAttack::Solution SmartProjectileAttack::Search(Vector2 from, Vector2 aim) {
    Solution s;
    if (shootingType == ShootingType::FixedAngle) {
        s.angle = fixedAngle;
        // With a fixed angle each search starts from launch speed 1 and climbs, 1, 1.5, 2 and so
        // on by default, so the configured force is overwritten in this mode.
        force = 1;
    } else {
        // The straight line to the target is the starting guess; gravity bends the arc below it,
        // so the angle has to rise from there.
        s.angle = UltiHelper::Vector2ToAngle(aim - from);
    }
    isTargetRight = aim.x > transform()->position().x;
    float best = kStartBest;
    for (int step = 0; step < kMaxSearchSteps; ++step) {
        const float m = ClosestApproach(from, aim, s.angle, force);
        if (m >= best) {
            break;
        }
        best = m;
        if (shootingType == ShootingType::FixedForce) {
            // Both signs raise the barrel: a shot to the right goes from 0 to 1 degree, one to the
            // left from 180 to 179.
            s.angle += isTargetRight ? stepAngleCheck : -stepAngleCheck;
        } else {
            force += stepForceCheck;
        }
    }
    s.force = force;
    return s;
}

Routine SmartProjectileAttack::CheckTarget() {
    co_await NextFrame();
    const Vector2 from = FirePosition();
    const Solution aim = Search(from, AimPoint());
    const Vector2 dir = UltiHelper::AngleToVector2(aim.angle);
    if (cannonBody) {
        cannonBody->transform().SetRight({dir.x, dir.y, 0});
    }
    // The barrel is shown turned for a frame before the shot. The arrow still starts at the point
    // the search used, even if firePoint moved with the barrel.
    co_await NextFrame();

    if (anim) {
        anim->SetTrigger("fire");
    }
    if (arrow) {
        GameObject* shot = Engine::Current().Instantiate(*arrow->gameObject(), {from.x, from.y, 0},
                                                         Quaternion::identity());
        if (auto* a = shot->GetComponent<ArrowProjectile>()) {
            // Same speed, direction and gravity scale as the search, so that the real flight
            // matches the simulated arc.
            a->Init(dir * aim.force, gravityScale);
        }
    }
    if (!soundShoot.empty()) {
        SoundManager::PlaySfx(soundShoot, soundShootVolume);
    }
    if (startFX) {
        const Vector3 at = headPos ? headPos->transform().position() : Vector3{from.x, from.y, 0};
        Engine::Current().Instantiate(*startFX, at, Quaternion::identity());
    }
    StartRoutine(ReloadingCo());
}

// For a shot at time T with shootRate = 1, the routine waits to T + 0.1, then to T + 0.8, plays
// idle and becomes available at T + 1. The two fixed pauses set a floor of 0.3 s, however small
// shootRate is.
Routine SmartProjectileAttack::ReloadingCo() {
    isAvailable = false;
    lastShoot = Time::time();
    co_await WaitForSeconds(kReloadPause);
    // The idle pause is part of the rate, so shots come shootRate apart, not later.
    co_await WaitUntil([this] { return Time::time() >= lastShoot + shootRate - kIdlePause; });
    if (anim) {
        anim->SetTrigger("idle");
    }
    co_await WaitForSeconds(kIdlePause);
    isAvailable = true;
}

DF_REGISTER_COMPONENT(SmartProjectileAttack);

}  // namespace df
