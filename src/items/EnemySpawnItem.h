#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;
class ItemType;

// Item drops shared by blocks, treasure boxes and dying enemies: a number of chance rolls
// over one list, plus one sure drop from a second list. Dropped items are clones that fly
// out, fall and expire.
class EnemySpawnItem : public Component {
  public:
    bool useSpawn = true;
    int spawnNumber = 1;
    float chanceSpawn = 0.5f;
    std::vector<Ref<ItemType>> randomChanceItem;
    bool useForceSpawnItem = true;
    std::vector<Ref<ItemType>> forceSpawnRandomItem;
    Ref<GameObject> forceSpawnObj;
    AudioClipPtr sound;
    Vector2 localOffset{0, 1};
    Vector2 spawnForce{0, 3};

    // Rolls the chance list, then gives the sure drop, then plays the sound.
    void SpawnItem();

    static void Reflect(Reflector<EnemySpawnItem>& r);

  private:
    Vector3 DropPosition() const;
    // Clones one entry of the list (none when the list or the entry is empty) and throws it.
    void DropOneOf(const std::vector<Ref<ItemType>>& items) const;
};

}  // namespace df
