/*
 * Times one ground flame through timers and a trigger box. Start hides the effects, disables the
 * box and moves the flame to the ground below the hero; TurnOn then enables both and schedules
 * TurnOff. With the default times it burns from 1 to 2.5 seconds after Start. hitPlayer and the
 * box's enabled state together limit it to one hit.
 */
#include "enemies/bosses/Boss_SuperAttackFlame.h"

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void Boss_SuperAttackFlame::Reflect(Reflector<Boss_SuperAttackFlame>& r) {
    r.Field("layerGround", &Boss_SuperAttackFlame::layerGround);
    r.Field("timeOn", &Boss_SuperAttackFlame::timeOn);
    r.Field("timeOff", &Boss_SuperAttackFlame::timeOff);
    r.Field("damage", &Boss_SuperAttackFlame::damage);
    r.Field("beginParticSys", &Boss_SuperAttackFlame::beginParticSys);
    r.Field("effectChoose", &Boss_SuperAttackFlame::effectChoose);
    r.Field("FX1", &Boss_SuperAttackFlame::FX1);
    r.Field("FX2", &Boss_SuperAttackFlame::FX2);
    r.Field("FX3", &Boss_SuperAttackFlame::FX3);
    r.Field("sound", &Boss_SuperAttackFlame::sound);
    r.Operation("TurnOn", &Boss_SuperAttackFlame::TurnOn);
    r.Operation("TurnOff", &Boss_SuperAttackFlame::TurnOff);
}

void Boss_SuperAttackFlame::Start() {
    // Any choice other than Effect2 or Effect3 uses FX1.
    ParticlsSys = effectChoose == EffectType::Effect2   ? FX2
                  : effectChoose == EffectType::Effect3 ? FX3
                                                        : FX1;
    for (const auto* list : {&FX1, &FX2, &FX3, &ParticlsSys}) {
        for (const auto& ps : *list) {
            if (ps) {
                ps->gameObject()->SetActive(false);
            }
        }
    }
    box2D = GetComponent<BoxCollider2D>();
    if (box2D) {
        box2D->SetEnabled(false);
    }
    const Player* hero = GameManager::HeroOrNull();
    if (!hero) {
        return;
    }
    const Vector3 p = hero->transform()->position();
    // Starts 1 above the hero's position so that ground level with it is still found. For a hero
    // at y = 3, the ray covers y = 4 down to -6.
    const RaycastHit2D hit = Physics2D::Raycast({p.x, p.y + 1}, {0, -1}, 10, layerGround);
    // With no hero or no ground in reach, TurnOn is not scheduled, so the box stays disabled and
    // the flame harmless.
    if (hit) {
        transform()->SetPosition({hit.point.x, hit.point.y, 0});
        Invoke("TurnOn", &Boss_SuperAttackFlame::TurnOn, timeOn);
    }
}

void Boss_SuperAttackFlame::TurnOn() {
    if (box2D) {
        box2D->SetEnabled(true);
    }
    for (const auto& ps : ParticlsSys) {
        if (ps) {
            ps->gameObject()->SetActive(true);
            ps->SetEmission(true);
        }
    }
    SoundManager::PlaySfx(sound);
    Invoke("TurnOff", &Boss_SuperAttackFlame::TurnOff, timeOff);
}

void Boss_SuperAttackFlame::TurnOff() {
    for (const auto& ps : ParticlsSys) {
        if (ps) {
            // Stops new particles but leaves the objects active, so those already in the air can
            // fade out.
            ps->SetEmission(false);
        }
    }
    if (beginParticSys) {
        beginParticSys->SetEmission(false);
        beginParticSys->gameObject()->SetActive(false);
    }
    if (box2D) {
        box2D->SetEnabled(false);
    }
}

void Boss_SuperAttackFlame::OnTriggerEnter2D(Collider2D* other) {
    Player* hero = GameManager::HeroOrNull();
    // The trigger may report contacts while the box is disabled, so its state is tested here too.
    if (hitPlayer || !hero || !other || (box2D && !box2D->enabled())) {
        return;
    }
    // A hero on this layer is spared, and hitPlayer stays false.
    if (hero->gameObject()->layer() == LayerMask::NameToLayer("HidingZone")) {
        return;
    }
    if (other->gameObject()->GetComponent<Player>() != hero) {
        return;
    }
    hero->TakeDamage(damage, {0, 0}, gameObject(), {0, 0, 0});
    hitPlayer = true;
    // Closes the box early, without waiting for TurnOff; the visual effect goes on until then.
    if (box2D) {
        box2D->SetEnabled(false);
    }
}

DF_REGISTER_COMPONENT(Boss_SuperAttackFlame);

}  // namespace df
