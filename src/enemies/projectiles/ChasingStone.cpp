/*
 * Moves a stone either along a fixed heading or straight at the hero's current position. Init may
 * set the heading before Start, which computes one only if it is still zero and then picks a
 * random speed. Update homes while isUseRadar, isChasingPlayer and a known player all hold, and
 * otherwise follows the heading. TakeDamage ends the flight by deactivating the object.
 */
#include "enemies/projectiles/ChasingStone.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

namespace {

// Prefers the player held by the game manager and searches the scene only when there is none; the
// result can still be null.
Player* FindHero() {
    if (GameManager::Instance && GameManager::Instance->Player) {
        return GameManager::Instance->Player.get();
    }
    return Engine::Current().FindObjectOfType<Player>();
}

}  // namespace

void ChasingStone::Reflect(Reflector<ChasingStone>& r) {
    r.Field("speedMin", &ChasingStone::speedMin);
    r.Field("speedMax", &ChasingStone::speedMax);
    r.Field("direction", &ChasingStone::direction);
    r.Field("ExplosionFx", &ChasingStone::ExplosionFx);
    r.Field("destroySound", &ChasingStone::destroySound);
    r.Field("isUseRadar", &ChasingStone::isUseRadar);
    r.Field("isChasingPlayer", &ChasingStone::isChasingPlayer);
}

Vector2 ChasingStone::ToHero(Vector2 offset) const {
    // Init can run before Start has filled player, hence the lookup here.
    const Player* hero = player ? player.get() : FindHero();
    if (!hero) {
        return direction;  // nobody to aim at: keep the current heading
    }
    const Vector3 h = hero->transform()->position();
    const Vector3 p = transform()->position();
    // With the stone at (0, 0), the hero at (4, 3) and no offset, this gives (0.8, 0.6): length 1,
    // so speed alone sets the pace.
    return Vector2{h.x + offset.x - p.x, h.y + offset.y - p.y}.normalized();
}

void ChasingStone::Init(float YOffset, float XOffset, bool _isUseRadar) {
    // The vertical offset is the first parameter but goes into y here, so callers must mind the
    // argument order.
    direction = ToHero({XOffset, YOffset});
    isUseRadar = _isUseRadar;
}

void ChasingStone::Start() {
    player = FindHero();
    // Compares the squared length, so a heading already set by Init or in the scene is kept.
    if (direction.sqrMagnitude() < kZeroDirection) {
        direction = ToHero({0, 0});
    }
    speed = Random::Range(speedMin, speedMax);
}

void ChasingStone::Update() {
    Transform* t = transform();
    const float step = speed * Time::deltaTime();
    if (isChasingPlayer && isUseRadar && player) {
        const Vector3 p = t->position();
        const Vector3 h = player->transform()->position();
        const Vector2 next = Vector2::MoveTowards({p.x, p.y}, {h.x, h.y}, step);
        t->SetPosition({next.x, next.y, 0});
        if (Vector2::Distance(next, {h.x, h.y}) < kReachedDistance) {
            // Homing ends for good within 0.1 units; from the next frame the stone follows
            // direction, the stored heading, not the path it homed along.
            isChasingPlayer = false;
        }
        return;
    }
    t->Translate(Vector3{direction.x, direction.y, 0} * step, Space::World);
}

void ChasingStone::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                              Vector3 /*hitPoint*/) {
    if (ExplosionFx) {
        Engine::Current().Instantiate(*ExplosionFx, transform()->position(),
                                      Quaternion::identity());
    }
    SoundManager::PlaySfx(destroySound, kDestroyVolume);
    gameObject()->SetActive(false);
}

DF_REGISTER_COMPONENT(ChasingStone);

}  // namespace df
