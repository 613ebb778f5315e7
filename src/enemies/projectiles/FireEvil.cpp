/*
 * Runs an object along the x axis at constant speed until its lifetime ends or it takes damage.
 * Start fixes the direction, the return position and the time of removal; TakeDamage uses that
 * position and then deactivates the object.
 */
#include "enemies/projectiles/FireEvil.h"

#include "items/EnemySpawnItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void FireEvil::Reflect(Reflector<FireEvil>& r) {
    r.Field("speed", &FireEvil::speed);
    r.Field("showUpSound", &FireEvil::showUpSound);
    r.Field("deadSound", &FireEvil::deadSound);
    r.Field("timeLive", &FireEvil::timeLive);
}

void FireEvil::OnEnable() {
    if (GameManager::Instance && GameManager::Instance->State() == GameState::Playing) {
        SoundManager::PlaySfx(showUpSound);
    }
}

void FireEvil::Start() {
    // Only a y angle of exactly 0 means right; any other, such as 180, means left.
    _direction = transform()->eulerAngles().y == 0 ? 1.0f : -1.0f;
    old_position = transform()->position();
    // The removal is scheduled once, so at the default speed of 5 and timeLive of 5 the run covers
    // about 25 units.
    Engine::Current().Destroy(gameObject(), timeLive);
}

void FireEvil::Update() {
    transform()->Translate({speed * Time::deltaTime() * _direction, 0, 0}, Space::World);
}

void FireEvil::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                          Vector3 /*hitPoint*/) {
    transform()->SetPosition(old_position);
    SoundManager::PlaySfx(deadSound);
    if (auto* drop = GetComponent<EnemySpawnItem>()) {
        drop->SpawnItem();
    }
    gameObject()->SetActive(false);
}

DF_REGISTER_COMPONENT(FireEvil);

}  // namespace df
