/*
 * Holds an object still until Action launches it, then moves it until a contact or a shot makes it
 * explode. The allowMoving flag gates movement, contacts and damage alike, so a hanging object
 * reacts to none of them. OnTriggerEnter2D filters contacts by layer and by row before it deals
 * damage, and both ways of ending go through Explode.
 */
#include "enemies/projectiles/FallingProjectileBulletBullet.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void FallingProjectileBulletBullet::Reflect(Reflector<FallingProjectileBulletBullet>& r) {
    r.Field("targetLayer", &FallingProjectileBulletBullet::targetLayer);
    r.Field("speed", &FallingProjectileBulletBullet::speed);
    r.Field("ExplosionFX", &FallingProjectileBulletBullet::ExplosionFX);
    r.Field("soundExplosion", &FallingProjectileBulletBullet::soundExplosion);
    r.Field("damageToGive", &FallingProjectileBulletBullet::damageToGive);
}

void FallingProjectileBulletBullet::Start() {
    // Holds the object still even if allowMoving was set beforehand, but must not cancel an Action
    // that came before Start.
    if (!launched_) {
        allowMoving = false;
    }
}

void FallingProjectileBulletBullet::Action(Vector2 _direction, float _speed, GameObject* owner) {
    Owner = owner;
    speed = _speed;
    direction = _direction;
    allowMoving = true;
    launched_ = true;
    // Update moves along the object's right axis and not along direction, so this rotation is what
    // steers the flight.
    transform()->SetRight({_direction.x, _direction.y, 0});
}

void FallingProjectileBulletBullet::Update() {
    if (allowMoving) {
        Transform* t = transform();
        t->Translate(t->right() * (speed * Time::deltaTime()), Space::World);
    }
}

void FallingProjectileBulletBullet::OnTriggerEnter2D(Collider2D* other) {
    // An object already marked for destruction can still be reported in contacts; the check keeps
    // it from exploding twice.
    if (!allowMoving || !other || gameObject()->isDestroying()) {
        return;
    }
    GameObject* hit = other->gameObject();
    if (!targetLayer.Contains(hit->layer())) {
        return;
    }
    if (const auto* sibling = hit->GetComponent<FallingProjectileBulletBullet>();
        sibling && sibling->Owner == Owner) {
        return;
    }
    SoundManager::PlaySfx(soundExplosion);
    if (auto* victim = hit->GetComponent<ICanTakeDamage>()) {
        // The damage is credited to the hero and not to Owner; the instigator is null when no
        // player is registered.
        GameObject* hero = GameManager::Instance && GameManager::Instance->Player
                               ? GameManager::Instance->Player->gameObject()
                               : nullptr;
        victim->TakeDamage(damageToGive, {0, 0}, hero, {0, 0, 0});
    }
    Explode();
}

void FallingProjectileBulletBullet::TakeDamage(int /*damage*/, Vector2 /*force*/,
                                               GameObject* /*instigator*/, Vector3 /*hitPoint*/) {
    // The amount of damage is ignored: one hit is enough once the object is moving.
    if (allowMoving && !gameObject()->isDestroying()) {
        Explode();
    }
}

void FallingProjectileBulletBullet::Explode() {
    if (ExplosionFX) {
        Engine::Current().Instantiate(*ExplosionFX, transform()->position(),
                                      Quaternion::identity());
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(FallingProjectileBulletBullet);

}  // namespace df
