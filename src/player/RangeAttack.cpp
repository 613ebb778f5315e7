/*
 * Turns a fire request into a delayed dart. Fire checks the stock and the cooldown, pays for the
 * shot and starts LaunchCo, which waits and then places a pooled dart. Direction and position are
 * read after the wait, so they follow the hero's pose at launch and not at the key press.
 */
#include "player/RangeAttack.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/BouncingBullet.h"
#include "player/Player.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"
#include "values/DefaultValue.h"
#include "values/GameOptions.h"
#include "values/GlobalValue.h"

namespace df {
namespace {

// Either source is enough; without a DefaultValue instance the game option alone decides.
bool UnlimitedDarts() {
    return (DefaultValue::Instance && DefaultValue::Instance->defaultBulletMax) ||
           GameOptions::UnlimitedDarts();
}

}  // namespace

void RangeAttack::Reflect(Reflector<RangeAttack>& r) {
    r.Field("FirePoint", &RangeAttack::FirePoint);
    r.Field("fireDelay", &RangeAttack::fireDelay);
    r.Field("fireRate", &RangeAttack::fireRate);
    r.Field("inverseDirection", &RangeAttack::inverseDirection);
    r.Field("bouncingBullet", &RangeAttack::bouncingBullet);
    r.Field("soundAttack", &RangeAttack::soundAttack);
}

bool RangeAttack::Fire(bool /*power*/) {
    const bool unlimited = UnlimitedDarts();
    // With the in-level screen hidden there is no counter to run dry.
    const bool hideGUI = GameManager::Instance && GameManager::Instance->hideGUI;
    if (!unlimited && GlobalValue::Bullets() <= 0 && !hideGUI) {
        return false;
    }
    const float now = Time::time();
    // The limit itself is still refused: with a fireRate of 0.5, a shot at 2.0 blocks requests up
    // to and including 2.5.
    if (now <= nextFire) {
        return false;
    }
    nextFire = now + fireRate;
    // Both refusals come before this point, so a rejected request costs no dart and does not
    // extend the cooldown.
    if (!unlimited) {
        GlobalValue::SetBullets(GlobalValue::Bullets() - 1);
    }
    StartRoutine(LaunchCo(fireDelay));
    return true;
}

Routine RangeAttack::LaunchCo(float delay) {
    co_await WaitForSeconds(delay);
    const Player* hero = GetComponent<Player>();
    const bool sliding = hero && hero->wallSliding;
    float dirX = transform()->localScale().x > 0 ? 1.0f : -1.0f;
    // A dart thrown while sliding flies away from the wall.
    if (inverseDirection || sliding) {
        dirX = -dirX;
    }
    Vector3 at = FirePoint ? FirePoint->transform().position() : transform()->position();
    if (sliding) {
        // Only x moves to the hero's centre; the height of the fire point is kept.
        at.x = transform()->position().x;  // the fire point would lie inside the wall
    }
    if (!bouncingBullet) {
        co_return;
    }
    GameObject* dart =
        SpawnSystemHelper::GetNextObject(bouncingBullet->gameObject(), true, {at.x, at.y});
    if (!dart) {
        co_return;
    }
    if (auto* bullet = dart->GetComponent<BouncingBullet>()) {
        bullet->Init({dirX, 0}, gameObject());
    }
    // Reached only once a dart has been obtained, so an empty launch stays silent.
    SoundManager::PlaySfx(soundAttack);
}

DF_REGISTER_COMPONENT(RangeAttack);

}  // namespace df
