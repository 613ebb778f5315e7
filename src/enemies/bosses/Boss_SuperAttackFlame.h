#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"

namespace df {

class BoxCollider2D;
class ParticleSystem;

enum class EffectType : int { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

// A flame of the boss's super attack: settles on the ground under the hero, warns, bursts up
// and hurts the hero at most once.
class Boss_SuperAttackFlame : public Component {
  public:
    LayerMask layerGround;
    float timeOn = 1;
    float timeOff = 1.5f;
    int damage = 20;
    Ref<ParticleSystem> beginParticSys;
    EffectType effectChoose = EffectType::Effect1;
    std::vector<Ref<ParticleSystem>> FX1, FX2, FX3;
    std::vector<Ref<ParticleSystem>> ParticlsSys;
    bool hitPlayer = false;
    Ref<BoxCollider2D> box2D;
    AudioClipPtr sound;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void TurnOn();
    void TurnOff();

    static void Reflect(Reflector<Boss_SuperAttackFlame>& r);
};

}  // namespace df

DF_ENUM_NAMES(df::EffectType, Effect1, Effect2, Effect3);
