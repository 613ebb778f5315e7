#pragma once

#include <cstdint>

#include "common/IBlock.h"
#include "common/ICanTakeDamage.h"
#include "common/ITraceable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/SpriteRef.h"

namespace df {

class Animator;
class GameObject;
class SpriteRenderer;

// A box the hero strikes from below (or shoots). Each hit knocks enemies off its top and may
// throw out items; the last hit breaks it, or turns it into solid scenery. Hidden blocks
// (tag "HiddenBox") stay invisible and passable until that last hit.
class Block : public Component, public ICanTakeDamage, public IBlock, public ITraceable {
  public:
    enum class BlockTyle : std::int32_t { Destroyable = 0, Rocky = 1, Hidden = 2 };

    // Enough to kill any enemy standing on the block.
    static constexpr int kKnockOffDamage = 10000;

    BlockTyle blockTyle = BlockTyle::Destroyable;
    int maxHit = 1;
    float pushEnemyUp = 7;
    float sizeDetectEnemies = 0.25f;
    float offsetCheckEnemyY = 0.1f;
    Ref<GameObject> DestroyEffect;
    SpriteRef imageBlockStatic;
    AudioClipPtr soundDestroy;
    AudioClipPtr soundHit;
    Ref<Animator> anim;
    Ref<SpriteRenderer> spriteRenderer;
    int currentHitLeft = 1;
    bool isShowed = false;
    bool isWaitNextHit = false;

    void Start() override;

    void BoxHit() override;
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    bool IsRevealed() const override { return isShowed; }

    TraceGroup traceGroup() const override { return TraceGroup::Object; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<Block>& r);

  private:
    Routine HitCo();
    void KnockOffEnemies();
};

}  // namespace df

DF_ENUM_NAMES(df::Block::BlockTyle, Destroyable, Rocky, Hidden);
