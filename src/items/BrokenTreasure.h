#pragma once

#include <cstdint>

#include "common/ICanTakeDamage.h"
#include "common/IHitFromBelow.h"
#include "common/IStandOnEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/render/SpriteRef.h"

namespace df {

class GameObject;

// A treasure box that opens for good when struck from below, landed on or shot: it throws out
// its drop, then breaks apart or stays open with another sprite.
class BrokenTreasure : public Component,
                       public ICanTakeDamage,
                       public IStandOnEvent,
                       public IHitFromBelow {
  public:
    enum class BlockTyle : std::int32_t { Destroyable = 0, ChangeSprite = 1 };

    BlockTyle blockTyle = BlockTyle::Destroyable;
    SpriteRef changeSprite;
    Ref<GameObject> destroyFX;
    Vector2 pushPlayerWhenHitFromAbove{0, 10};
    float volume = 0.6f;
    AudioClipPtr sound;
    bool isWorked = false;

    void BoxHit() override;
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    void StandOnEvent(GameObject* instigator) override;
    void DestroyAndGivePlayerProp();

    static void Reflect(Reflector<BrokenTreasure>& r);

  private:
    void Open();
};

}  // namespace df

DF_ENUM_NAMES(df::BrokenTreasure::BlockTyle, Destroyable, ChangeSprite);
