/*
 * Handles a hero staying in the trigger as either a stomp or a hit. Each contact passes the same
 * rate limit first; then a hero above the head height is bounced and the hazard's body takes the
 * damage, while any other contact pushes and hurts the hero. A hit may also destroy this object.
 */
#include "traps/GiveDamageToPlayer.h"

#include "common/ICanTakeDamage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"

namespace df {

void GiveDamageToPlayer::Reflect(Reflector<GiveDamageToPlayer>& r) {
    r.Field("isDestroyWhenHitPlayer", &GiveDamageToPlayer::isDestroyWhenHitPlayer);
    r.Field("DestroyFx", &GiveDamageToPlayer::DestroyFx);
    r.Field("DamageToPlayer", &GiveDamageToPlayer::DamageToPlayer);
    r.Field("rateDamage", &GiveDamageToPlayer::rateDamage);
    r.Field("pushPlayerBack", &GiveDamageToPlayer::pushPlayerBack);
    r.Field("canBeKillOnHead", &GiveDamageToPlayer::canBeKillOnHead);
    r.Field("pushPlayerBeJumpOn", &GiveDamageToPlayer::pushPlayerBeJumpOn);
    r.Field("onHeadDamage", &GiveDamageToPlayer::onHeadDamage);
    r.Field("headPoint", &GiveDamageToPlayer::headPoint);
}

void GiveDamageToPlayer::OnTriggerStay2D(Collider2D* other) {
    if (!other) {
        return;
    }
    Player* hero = other->gameObject()->GetComponent<Player>();
    if (!hero || !hero->isPlaying()) {
        return;
    }
    // Despite its name, nextDamage holds the time of the last accepted contact. With a rate of
    // 0.2, a contact at 10.0 blocks others until 10.2.
    if (Time::time() - nextDamage < rateDamage) {
        return;
    }
    // Stored before the outcome is chosen, so a stomp uses up the interval too and the hero is not
    // hurt right after bouncing.
    nextDamage = Time::time();

    const Vector3 here = transform()->position();
    const Vector3 heroPos = hero->transform()->position();
    if (canBeKillOnHead) {
        // Without a headPoint, the object's own position is the line the hero must be above.
        const float headY = headPoint ? headPoint->transform().position().y : here.y;
        if (heroPos.y > headY) {
            hero->SetForce(pushPlayerBeJumpOn, false);
            // The trigger may be a child of the body that takes the stomp.
            if (auto* self = gameObject()->GetComponentInParent<ICanTakeDamage>()) {
                self->TakeDamage(onHeadDamage, Vector2::zero(), gameObject(), Vector3::zero());
            }
            return;
        }
    }
    // Zero damage also skips the push and the destruction, though a stomp above still works.
    if (DamageToPlayer == 0) {
        return;
    }
    // The push goes away from the hazard and against the hero's vertical motion. With the default
    // 8 and 5, a falling hero to the left gets -8 and 5.
    const Vector2 push{Mathf::Sign(heroPos.x - here.x) * pushPlayerBack.x,
                       -Mathf::Sign(hero->velocity.y) * pushPlayerBack.y};
    hero->SetForce(push, false);
    hero->TakeDamage(DamageToPlayer, Vector2::zero(), gameObject(), Vector3::zero());
    // Destruction comes last, because the damage call above still passes this object along as its
    // source.
    if (isDestroyWhenHitPlayer) {
        if (DestroyFx) {
            Engine::Current().Instantiate(*DestroyFx, here, DestroyFx->transform().rotation());
        }
        Engine::Current().Destroy(gameObject());
    }
}

DF_REGISTER_COMPONENT(GiveDamageToPlayer);

}  // namespace df
