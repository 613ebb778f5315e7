/*
 * Takes hits off a health counter that Start fills, and answers each with a hurt or a death
 * effect. The fatal hit also destroys the whole object, so whatever else sits on it goes too.
 */
#include "traps/SmartDamageObject.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "sound/SoundManager.h"

namespace df {

void SmartDamageObject::Reflect(Reflector<SmartDamageObject>& r) {
    r.Field("canBeHit", &SmartDamageObject::canBeHit);
    r.Field("HurtEffect", &SmartDamageObject::HurtEffect);
    r.Field("DestroyEffect", &SmartDamageObject::DestroyEffect);
    r.Field("health", &SmartDamageObject::health);
    r.Field("hurtSound", &SmartDamageObject::hurtSound);
    r.Field("deadSound", &SmartDamageObject::deadSound);
}

void SmartDamageObject::Start() {
    currentHealth = health;
}

void SmartDamageObject::TakeDamage(int damage, Vector2 /*force*/, GameObject* /*instigator*/,
                                   Vector3 /*hitPoint*/) {
    // isDead keeps a further hit, arriving before the object is gone, from playing the death sound
    // and effect again.
    if (!enabled() || isDead || !canBeHit) {
        return;
    }
    currentHealth -= static_cast<float>(damage);
    const Vector3 here = transform()->position();
    const Quaternion turn = transform()->rotation();
    // Exactly 0 is already fatal. With 50 health and hits of 20 the counter goes 30, 10, -10, so
    // the third hit destroys it.
    if (currentHealth > 0) {
        SoundManager::PlaySfx(hurtSound);
        if (HurtEffect) {
            Engine::Current().Instantiate(*HurtEffect, here, turn);
        }
        return;
    }
    isDead = true;
    SoundManager::PlaySfx(deadSound);
    if (DestroyEffect) {
        Engine::Current().Instantiate(*DestroyEffect, here, turn);
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(SmartDamageObject);

}  // namespace df
