#include "enemies/special/FishAI.h"

#include "items/EnemySpawnItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "sound/SoundManager.h"

namespace df {

void FishAI::Reflect(Reflector<FishAI>& r) {
    r.Field("DestroyEffect", &FishAI::DestroyEffect);
    r.Field("deadSound", &FishAI::deadSound);
    r.Field("deadSoundVolume", &FishAI::deadSoundVolume);
}

void FishAI::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                        Vector3 /*hitPoint*/) {
    // The removal waits for the frame's end: a second hit in this frame must not drop twice.
    if (dead_) {
        return;
    }
    dead_ = true;
    if (DestroyEffect) {
        Engine::Current().Instantiate(*DestroyEffect, transform()->position(),
                                      transform()->rotation());
    }
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    if (auto* drops = GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(FishAI);

}  // namespace df
