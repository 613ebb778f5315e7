/*
 * Decides what an object drops and creates the clones. SpawnItem makes the chance rolls and the
 * sure drops, and DropOneOf picks an entry, clones it at DropPosition and launches it through
 * ItemType::Init. The two parts have separate switches, and a call may yield several items or
 * none.
 */
#include "items/EnemySpawnItem.h"

#include "items/ItemType.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "sound/SoundManager.h"

namespace df {

void EnemySpawnItem::Reflect(Reflector<EnemySpawnItem>& r) {
    r.Field("useSpawn", &EnemySpawnItem::useSpawn);
    r.Field("spawnNumber", &EnemySpawnItem::spawnNumber);
    r.Field("chanceSpawn", &EnemySpawnItem::chanceSpawn);
    r.Field("randomChanceItem", &EnemySpawnItem::randomChanceItem);
    r.Field("useForceSpawnItem", &EnemySpawnItem::useForceSpawnItem);
    r.Field("forceSpawnRandomItem", &EnemySpawnItem::forceSpawnRandomItem);
    r.Field("forceSpawnObj", &EnemySpawnItem::forceSpawnObj);
    r.Field("sound", &EnemySpawnItem::sound);
    r.Field("localOffset", &EnemySpawnItem::localOffset);
    r.Field("spawnForce", &EnemySpawnItem::spawnForce);
    r.Operation("SpawnItem", &EnemySpawnItem::SpawnItem);
}

void EnemySpawnItem::SpawnItem() {
    if (useSpawn) {
        for (int i = 0; i < spawnNumber; ++i) {
            if (randomChanceItem.empty()) {
                continue;
            }
            // Each roll stands alone: spawnNumber 3 with chanceSpawn 0.5 gives from none to three
            // items, 1.5 on average.
            if (Random::value() < chanceSpawn) {
                DropOneOf(randomChanceItem);
            }
        }
    }
    // With both parts switched off the call is silent. With either one on, the sound plays even if
    // no item came out.
    if (!useSpawn && !useForceSpawnItem) {
        return;
    }
    if (useForceSpawnItem) {
        // The fixed object and the pick from the list do not exclude each other, so both can
        // appear in one call. The fixed object is just placed, without the launch that DropOneOf
        // gives.
        if (forceSpawnObj) {
            Engine::Current().Instantiate(*forceSpawnObj, DropPosition(), Quaternion::identity());
        }
        if (!forceSpawnRandomItem.empty()) {
            DropOneOf(forceSpawnRandomItem);
        }
    }
    SoundManager::PlaySfx(sound);
}

// The offset is added along the world axes, so turning or scaling the owner does not shift the
// drop.
Vector3 EnemySpawnItem::DropPosition() const {
    const Vector3 p = transform()->position();
    return {p.x + localOffset.x, p.y + localOffset.y, p.z};
}

void EnemySpawnItem::DropOneOf(const std::vector<Ref<ItemType>>& items) const {
    // The list must not be empty here, which both calls in SpawnItem check first. An empty entry
    // can still be picked and then uses up the roll.
    const Ref<ItemType>& picked = Random::Pick(items);
    if (!picked) {
        return;
    }
    GameObject* clone = Engine::Current().Instantiate(*picked->gameObject(), DropPosition(),
                                                      Quaternion::identity());
    if (auto* item = clone ? clone->GetComponent<ItemType>() : nullptr) {
        // Init must come before the clone's AppearCo reads gravity and forceSpawn, or the item
        // would behave as its prefab is set up.
        item->Init(true, spawnForce);
    }
}

DF_REGISTER_COMPONENT(EnemySpawnItem);

}  // namespace df
