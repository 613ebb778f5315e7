#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class GameObject;

// Makes copies of enemy templates at its own place, each after a random wait, until a chain
// has made its count or the game is no longer in play.
class AutoSpawn : public Component {
  public:
    std::vector<Ref<GameObject>> SpawnObjects;
    int maxItemsSpawned = 7;
    int counter = 0;
    bool autoSpawn = false;
    float TimeMin = 0;
    float TimeMax = 0;
    AudioClipPtr spawnSound;
    float spawnSoundVolume = 0.5f;

    void Start() override;
    void Play();

    static void Reflect(Reflector<AutoSpawn>& r);

  private:
    Routine SpawnEnemy(float delay);
};

}  // namespace df
