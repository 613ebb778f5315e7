/*
 * Spawns copies of randomly picked templates one at a time. Play starts a routine that waits,
 * makes one copy, counts it and starts its own successor, so the chain lives in the routines and
 * the shared counter.
 */
#include "enemies/groups/AutoSpawn.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void AutoSpawn::Reflect(Reflector<AutoSpawn>& r) {
    r.Field("SpawnObjects", &AutoSpawn::SpawnObjects);
    r.Field("maxItemsSpawned", &AutoSpawn::maxItemsSpawned);
    r.Field("autoSpawn", &AutoSpawn::autoSpawn);
    r.Field("TimeMin", &AutoSpawn::TimeMin);
    r.Field("TimeMax", &AutoSpawn::TimeMax);
    r.Field("spawnSound", &AutoSpawn::spawnSound);
    r.Field("spawnSoundVolume", &AutoSpawn::spawnSoundVolume);
    r.Operation("Play", &AutoSpawn::Play);
}

void AutoSpawn::Start() {
    if (autoSpawn) {
        Play();
    }
    counter = 0;
}

void AutoSpawn::Play() {
    // Does not reset the counter: a Play after a finished chain makes one more copy and stops.
    StartRoutine(SpawnEnemy(Random::Range(TimeMin, TimeMax)));
}

Routine AutoSpawn::SpawnEnemy(float delay) {
    co_await WaitForSeconds(delay);
    SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
    // An empty list or a missing template makes nothing, but the chain counts on, so a
    // broken entry cannot make a spawner run for ever.
    if (!SpawnObjects.empty()) {
        if (const GameObject* pick = Random::Pick(SpawnObjects).get()) {
            Engine::Current().Instantiate(*pick, transform()->position(), Quaternion::identity());
        }
    }
    counter += 1;
    const bool playing =
        GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
    // Tested after spawning, so at least one copy is tried even with a maximum of 0. With 7, the
    // chain ends when the counter reaches 7. Leaving play ends it for good.
    if (maxItemsSpawned >= 1 && counter < maxItemsSpawned && playing) {
        StartRoutine(SpawnEnemy(Random::Range(TimeMin, TimeMax)));
    }
}

DF_REGISTER_COMPONENT(AutoSpawn);

}  // namespace df
