/*
 * Blinks a mine and carries out its explosion. A hit, the start setting, the repeated target check
 * and Init all lead into TakeDamage, which runs the effects, the camera shake, the blast and the
 * removal in one pass. exploded_ lets that pass happen once, and Blast may set off other mines
 * from within it.
 */
#include "enemies/special/Miner.h"

#include "common/IFollowCamera.h"
#include "enemies/ICanFreeze.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "pool/SpawnSystemHelper.h"
#include "sound/SoundManager.h"

namespace df {

void Miner::Reflect(Reflector<Miner>& r) {
    r.Field("blowUpOnStart", &Miner::blowUpOnStart);
    r.Field("sprite", &Miner::sprite);
    r.Field("blinking", &Miner::blinking);
    r.Field("imageOn", &Miner::imageOn);
    r.Field("imageOff", &Miner::imageOff);
    r.Field("delayOn", &Miner::delayOn);
    r.Field("delayOff", &Miner::delayOff);
    r.Field("ExplosionFX", &Miner::ExplosionFX);
    r.Field("soundDestroy", &Miner::soundDestroy);
    r.Field("autoCheckPlayer", &Miner::autoCheckPlayer);
    r.Field("checkRadius", &Miner::checkRadius);
    r.Field("canMakeDamage", &Miner::canMakeDamage);
    r.Field("canFreezeEnemy", &Miner::canFreezeEnemy);
    r.Field("damageFromCenter", &Miner::damageFromCenter);
    r.Field("radius", &Miner::radius);
    r.Field("targetLayer", &Miner::targetLayer);
    r.Field("playEarthQuake", &Miner::playEarthQuake);
    r.Field("_eqTime", &Miner::_eqTime);
    r.Field("_eqSpeed", &Miner::_eqSpeed);
    r.Field("_eqSize", &Miner::_eqSize);
    r.Operation("UpdateImage", &Miner::UpdateImage);
    r.Operation("CheckingTargetInvoke", &Miner::CheckingTargetInvoke);
}

void Miner::Start() {
    if (blinking) {
        ScheduleBlink();
    }
}

// The delay is the wait before the next switch: with the defaults the sprite stays off for 0.8 s
// and on for 0.2 s. Each call books a single switch, and UpdateImage books the next.
void Miner::ScheduleBlink() {
    Invoke("UpdateImage", &Miner::UpdateImage, isImageOn ? delayOff : delayOn);
}

void Miner::UpdateImage() {
    isImageOn = !isImageOn;
    if (sprite) {
        sprite->SetSprite(isImageOn ? imageOn : imageOff);
    }
    ScheduleBlink();
}

// Both settings set the mine off; the blast's only immune object is the mine itself, so
// these pass no instigator.
void Miner::OnEnable() {
    if (blowUpOnStart) {
        TakeDamage(0, {0, 0}, nullptr, {0, 0, 0});
    } else if (autoCheckPlayer) {
        InvokeRepeating("CheckingTargetInvoke", &Miner::CheckingTargetInvoke, 0, kCheckRate);
    }
}

void Miner::CheckingTargetInvoke() {
    const Vector3 p = transform()->position();
    // A cast of zero distance works as an overlap test of the circle around the mine, on the same
    // layers that the blast hits.
    if (Physics2D::CircleCast({p.x, p.y}, checkRadius, {0, 0}, 0, targetLayer)) {
        TakeDamage(0, {0, 0}, nullptr, {0, 0, 0});
    }
}

// The damage and radius must be stored first, because an immediate explosion reads them within
// this call. It is set off here directly, since changing blowUpOnStart does nothing for a mine
// whose OnEnable has already run.
void Miner::Init(bool blowUpImmediately, int damageMax, float damageRadius) {
    blowUpOnStart = blowUpImmediately;
    damageFromCenter = damageMax;
    radius = damageRadius;
    if (blowUpImmediately) {
        TakeDamage(0, {0, 0}, nullptr, {0, 0, 0});
    }
}

void Miner::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* instigator,
                       Vector3 /*hitPoint*/) {
    // Its own blast, and a second blast of a neighbour it set off, do nothing.
    if (instigator == gameObject() || exploded_) {
        return;
    }
    // Must be set before Blast. Mines at x = 0, 4 and 8 with radius 5 go off in nested calls: the
    // first hits the second, which hits the third and also the first again, and that last call has
    // to return at once.
    exploded_ = true;
    // Drops the pending blink and the repeating target check.
    CancelInvoke();
    const Vector3 p = transform()->position();
    for (const Ref<GameObject>& fx : ExplosionFX) {
        if (fx) {
            SpawnSystemHelper::GetNextObject(fx.get(), true, Vector2(p));
        }
    }
    if (playEarthQuake && IFollowCamera::current) {
        IFollowCamera::current->EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    }
    if (canMakeDamage) {
        Blast();
    }
    SoundManager::PlaySfx(soundDestroy);
    Engine::Current().Destroy(gameObject());
}

// The damage does not fade with distance: with the defaults, a victim 1 unit away and one 4 units
// away both take 100.
void Miner::Blast() {
    const Vector3 p = transform()->position();
    for (const RaycastHit2D& hit :
         Physics2D::CircleCastAll({p.x, p.y}, radius, {0, 0}, 0, targetLayer)) {
        GameObject* victim = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!victim) {
            continue;
        }
        // Freezing comes before the damage and does not replace it; a victim that supports both
        // gets both.
        if (canFreezeEnemy) {
            if (auto* frozen = victim->GetComponent<ICanFreeze>()) {
                frozen->Freeze(gameObject());
            }
        }
        if (auto* target = victim->GetComponent<ICanTakeDamage>()) {
            // Passing the mine as instigator is what lets its own TakeDamage ignore the blast when
            // the mine lies on a target layer.
            target->TakeDamage(damageFromCenter, {0, 0}, gameObject(),
                               Vector3(hit.point.x, hit.point.y, 0));
        }
    }
}

DF_REGISTER_COMPONENT(Miner);

}  // namespace df
