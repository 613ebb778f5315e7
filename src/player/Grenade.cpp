/*
 * Runs a grenade from first contact to blast. A collision starts FuseCo, which waits out the delay
 * and calls DoExplosion; Init can skip the fuse and explode at once. DoExplosion deals the damage,
 * places the effects, plays the sound and destroys the object, which also closes the way to a
 * second blast.
 */
#include "player/Grenade.h"

#include <algorithm>

#include "common/ICanTakeDamage.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void Grenade::Reflect(Reflector<Grenade>& r) {
    r.Field("delayBlowOnGrounded", &Grenade::delayBlowOnGrounded);
    r.Field("soundDestroy", &Grenade::soundDestroy);
    r.Field("DestroyFX", &Grenade::DestroyFX);
    r.Field("collisionLayer", &Grenade::collisionLayer);
    r.Field("makeDamage", &Grenade::makeDamage);
    r.Field("radius", &Grenade::radius);
    r.Operation("DoExplosion", &Grenade::DoExplosion);
}

void Grenade::Awake() {
    rigidbody_ = GetComponent<Rigidbody2D>();
}

void Grenade::Start() {
    anim_ = GetComponent<Animator>();
}

void Grenade::OnCollisionEnter2D(const Collision2D& /*collision*/) {
    if (isBlowingUp) {
        return;
    }
    // Set before the fuse starts, so later bounces do not start another one.
    isBlowingUp = true;
    StartRoutine(FuseCo());
}

// The values are stored first because an immediate blast reads makeDamage and radius right away.
// Otherwise they wait for the fuse.
void Grenade::Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately) {
    delayBlowOnGrounded = _delayBlowOnGrounded;
    makeDamage = _damage;
    radius = _radius;
    if (blowImmediately) {
        DoExplosion();
    }
}

Routine Grenade::FuseCo() {
    // The fuse speeds the animation up so that the player sees it coming.
    for (float t = 0; t < delayBlowOnGrounded; t += Time::deltaTime()) {
        if (anim_) {
            const float s = anim_->playbackSpeed();
            // Moves the speed a share of the remaining way each frame. From speed 1 with a frame
            // of 0.02 s, the share is 0.04 and the new speed 1.08. The cap of 1 stops a long frame
            // from overshooting.
            anim_->SetPlaybackSpeed(s + (kFuseAnimSpeed - s) *
                                            std::min(1.0f, kFuseAnimRate * Time::deltaTime()));
        }
        co_await NextFrame();
    }
    DoExplosion();
}

void Grenade::DoExplosion() {
    if (gameObject()->isDestroying()) {
        return;  // one blast per grenade
    }
    const Vector3 p = transform()->position();
    const Vector2 centre{p.x, p.y};
    // One call per collider in range: an object with two colliders is hurt twice.
    for (Collider2D* c : Physics2D::OverlapCircleAll(centre, radius, collisionLayer)) {
        if (auto* victim = c->gameObject()->GetComponent<ICanTakeDamage>()) {
            victim->TakeDamage(makeDamage, {0, 0}, gameObject(), {0, 0, 0});
        }
    }
    const LayerMask ground =
        GameManager::Instance ? GameManager::Instance->groundLayer : LayerMask{};
    for (const Ref<GameObject>& fx : DestroyFX) {
        if (!fx) {
            continue;
        }
        GameObject* shown = SpawnSystemHelper::GetNextObject(fx.get(), true);
        if (!shown) {
            continue;
        }
        // The effect goes on the ground below the grenade, or at the blast point when no ground
        // lies within kGroundProbe.
        const RaycastHit2D hit = Physics2D::Raycast(centre, {0, -1}, kGroundProbe, ground);
        shown->transform().SetPosition(hit ? Vector3{hit.point.x, hit.point.y, 0} : p);
    }
    SoundManager::PlaySfx(soundDestroy);
    Engine::Current().Destroy(gameObject());
}

void Grenade::WriteTrace(nlohmann::ordered_json& entry) const {
    // The flag is raised at the first contact, so the whole fuse time is already traced as
    // exploding.
    entry["state"] = isBlowingUp ? "exploding" : "flying";
}

DF_REGISTER_COMPONENT(Grenade);

}  // namespace df
