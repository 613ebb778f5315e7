#include "enemies/special/MonsterUpDown.h"

#include "items/EnemySpawnItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "sound/SoundManager.h"

namespace df {

void MonsterUpDown::Reflect(Reflector<MonsterUpDown>& r) {
    r.Field("destroyFX", &MonsterUpDown::destroyFX);
    r.Field("deadSound", &MonsterUpDown::deadSound);
}

void MonsterUpDown::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                               Vector3 /*hitPoint*/) {
    // The removal waits for the frame's end: a second hit in this frame must not drop twice.
    if (dead_) {
        return;
    }
    dead_ = true;
    if (destroyFX) {
        Engine::Current().Instantiate(*destroyFX, transform()->position(), Quaternion::identity());
    }
    SoundManager::PlaySfx(deadSound);
    if (auto* drops = GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(MonsterUpDown);

}  // namespace df
