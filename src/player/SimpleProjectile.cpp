/*
 * Flies one shot per activation: OnEnable rearms it, then each Update counts the lifetime down,
 * moves the shot in one of three ways and finally runs the base class's contact check. With radar
 * on, the shot goes straight along Direction until SearchTarget sets isDetect and target; after
 * that it homes. Expiry, contacts and damage taken end in DestroyProjectile, where isDestroy keeps
 * the ending from running twice. The object is deactivated rather than destroyed, so the state
 * reset in OnEnable is what makes it usable again.
 */
#include "player/SimpleProjectile.h"

#include <cmath>

#include "common/IFollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "player/Grenade.h"
#include "player/Player.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {
namespace {

// 180 / pi: atan2 answers in radians, while Quaternion::Euler is given degrees.
constexpr float kRadToDeg = 57.29578f;

}  // namespace

void SimpleProjectile::Reflect(Reflector<SimpleProjectile>& r) {
    r.Base<Projectile>();
    r.Field("DestroyEffect", &SimpleProjectile::DestroyEffect);
    r.Field("timeToLive", &SimpleProjectile::timeToLive);
    r.Field("newBulletEffect", &SimpleProjectile::newBulletEffect);
    r.Field("soundHitEnemy", &SimpleProjectile::soundHitEnemy);
    r.Field("soundHitEnemyVolume", &SimpleProjectile::soundHitEnemyVolume);
    r.Field("soundHitNothing", &SimpleProjectile::soundHitNothing);
    r.Field("soundHitNothingVolume", &SimpleProjectile::soundHitNothingVolume);
}

void SimpleProjectile::OnEnable() {
    Projectile::OnEnable();
    // The homing target is kept from the last use on purpose.
    isDestroy = false;
    // Lets the radar search again; left true, a reused shot would skip SearchTarget.
    isDetect = false;
    // Refilled on each activation, since a shot that expired would otherwise end again in its
    // first Update.
    timeLiveCounter = timeToLive;
}

void SimpleProjectile::Start() {
    Projectile::Start();
}

void SimpleProjectile::Update() {
    const float dt = Time::deltaTime();
    timeLiveCounter -= dt;
    if (timeLiveCounter <= 0) {
        DestroyProjectile();
        return;
    }
    Transform* t = transform();
    // InitialVelocity.x joins the direction before the scaling, so it grows with Speed: 1 + 0.5 at
    // Speed 10 gives 15 units a second. A target found in this call still gets one straight step;
    // homing begins with the next Update.
    if (!isDetect && isUseRadar) {
        SearchTarget();
        t->Translate({(Direction.x + InitialVelocity.x) * Speed * dt, Direction.y * Speed * dt, 0},
                     Space::World);
    } else if (target && target->activeInHierarchy()) {
        const Vector3 here = t->position();
        const Vector3 there = target->transform().position();
        // MoveTowards does not overshoot, so a long frame lands on the target instead of swinging
        // past it.
        const Vector3 step = Vector3::MoveTowards(here, there, Speed * dt);
        t->SetPosition({step.x, step.y, 0});
        // Measured from the position before the step, so the angle still has a direction when the
        // step lands exactly on the target. A target straight above, d = (0, 3), gives 90 degrees.
        const Vector3 d = there - here;
        t->SetRotation(Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * kRadToDeg));
        // After arrival the target is dropped. If no contact ends the shot first, the next Update
        // ends it when the radar had found the target; otherwise the shot flies on along its last
        // rotation.
        if (Vector3::Distance(t->position(), there) < kArrivedDistance) {
            target.Reset();
        }
    } else {
        if (isDetect) {
            // The target vanished on the way.
            if (DestroyEffect) {
                Engine::Current().Instantiate(*DestroyEffect, t->position(),
                                              Quaternion::identity());
            }
            gameObject()->SetActive(false);
            return;  // a shot that is gone must not end a second time on a contact
        }
        // Without radar or target the shot follows its own rotation, not Direction, so whoever
        // launches it must turn it.
        t->Translate(t->right() * (Speed * dt), Space::World);
    }
    DetectContacts();
}

void SimpleProjectile::SearchTarget() {
    const Vector3 p = transform()->position();
    // The circle's centre lies one radius ahead, so with a unit Direction it reaches from the shot
    // to twice the radius: radius 3 covers 0 to 6 units in front.
    const Vector2 ahead{p.x + Direction.x * radarRadius, p.y + Direction.y * radarRadius};
    const RaycastHit2D hit = Physics2D::CircleCast(ahead, radarRadius, {0, 0}, 0, LayerCollision);
    if (!hit) {
        return;
    }
    GameObject* found = hit.collider->gameObject();
    // One hit is examined per search; a platform here, or a shot of the same Owner below, leaves
    // the radar without a target until the next Update tries again.
    if (found->layer() == LayerMask::NameToLayer(kPlatformLayer)) {
        return;
    }
    const auto* other = found->GetComponent<SimpleProjectile>();
    if (other && other->Owner == Owner) {
        return;
    }
    isDetect = true;
    target = found;
}

void SimpleProjectile::DestroyProjectile() {
    // Several contacts can arrive for one shot; the first one wins.
    if (isDestroy) {
        return;
    }
    isDestroy = true;
    const Vector3 p = transform()->position();
    if (DestroyEffect) {
        SpawnSystemHelper::GetNextObject(DestroyEffect.get(), true, {p.x, p.y});
    }
    // A powered shot also leaves a blast, and a Grenade on it is told to explode at once.
    if (isPower && newBulletEffect) {
        GameObject* blast =
            Engine::Current().Instantiate(*newBulletEffect, p, Quaternion::identity());
        if (auto* grenade = blast->GetComponent<Grenade>()) {
            grenade->DoExplosion();
        }
    }
    gameObject()->SetActive(false);
}

void SimpleProjectile::OnCollideTakeDamage(const RaycastHit2D& hit, ICanTakeDamage& victim) {
    // Checked before the damage, so a shot that has already ended hurts nobody else.
    if (isDestroy) {
        return;
    }
    victim.TakeDamage(Damage, {0, 0}, Owner.get(), {hit.point.x, hit.point.y, 0});
    const Player* hero = GameManager::HeroOrNull();
    IFollowCamera* cam = IFollowCamera::current.get();
    // The camera shakes for the hero's hits alone; a missing hero, owner or camera just skips it.
    if (hero && Owner && Owner.get() == hero->gameObject() && cam) {
        cam->EarthQuakeShake(kHeroHitShakeTime, kHeroHitShakeSpeed, kHeroHitShakeSize);
    }
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(const RaycastHit2D& /*hit*/) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

// Whatever the amount of damage, one hit brings the shot down, with the same sound as hitting a
// wall.
void SimpleProjectile::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                                  Vector3 /*hitPoint*/) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

DF_REGISTER_COMPONENT(SimpleProjectile);

}  // namespace df
