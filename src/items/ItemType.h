#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

namespace df {

class Collider2D;

class GameObject;

// The common pick-up: coins, dart packs and hearts. Hand-placed ones wait in place; thrown-out
// ones fly, land, and expire a few seconds after they may be collected.
class ItemType : public Component {
  public:
    enum class Type : std::int32_t { coin = 0, bullet = 1, hearth = 2 };

    // Score given per pick-up, drawn from [min, max).
    static constexpr int kCoinScoreMin = 1;
    static constexpr int kCoinScoreMax = 20;
    static constexpr int kBulletScoreMin = 20;
    static constexpr int kBulletScoreMax = 100;
    static constexpr int kHearthScoreMin = 100;
    static constexpr int kHearthScoreMax = 130;

    Type itemType = Type::coin;
    int amount = 1;
    float soundVol = 0.8f;
    AudioClipPtr sound;
    bool gravity = false;
    float timeLiveAfterSpawned = 6;
    Vector2 forceSpawn{-5, 5};
    Ref<GameObject> effect;
    bool isCollected = false;
    bool allowCollect = false;

    void Start() override;

    // Right after cloning, before the item first runs.
    void Init(bool useGravity, Vector2 pushForce);
    void Collect();
    void OnTriggerStay2D(Collider2D* other) override;

    static void Reflect(Reflector<ItemType>& r);

  private:
    static constexpr float kLaunchSettle = 0.1f;
    static constexpr float kZeroPush = 1e-10f;

    Routine AppearCo();
};

}  // namespace df

DF_ENUM_NAMES(df::ItemType::Type, coin, bullet, hearth);
