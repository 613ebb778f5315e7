#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class GameObject;
class Player;

// A thrown stone that flies toward the hero, or homes in on him until it reaches him; a shot
// breaks it.
class ChasingStone : public Component, public ICanTakeDamage {
  public:
    Ref<Player> player;
    float speedMin = 2;
    float speedMax = 3;
    float speed = 0;
    Vector2 direction;
    Ref<GameObject> ExplosionFx;
    AudioClipPtr destroySound;
    bool isUseRadar = false;
    bool isChasingPlayer = true;

    void Start() override;
    void Update() override;

    // Aims at the hero shifted by the offsets; called right after the stone is created.
    void Init(float YOffset, float XOffset, bool _isUseRadar);
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<ChasingStone>& r);

  private:
    static constexpr float kReachedDistance = 0.1f;
    static constexpr float kZeroDirection = 1e-10f;
    static constexpr float kDestroyVolume = 0.7f;

    Vector2 ToHero(Vector2 offset) const;
};

}  // namespace df
