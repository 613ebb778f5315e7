#pragma once

#include <vector>

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRef.h"

namespace df {

class GameObject;
class SpriteRenderer;

// A mine: it blinks, and any hit sets it off. Its blast hurts, and may freeze, everything on
// the target layers within its radius. A bomber drops one that goes off at once.
class Miner : public Component, public ICanTakeDamage {
  public:
    static constexpr float kCheckRate = 0.1f;

    bool blowUpOnStart = false;
    Ref<SpriteRenderer> sprite;
    bool blinking = true;
    SpriteRef imageOn;
    SpriteRef imageOff;
    float delayOn = 0.8f;
    float delayOff = 0.2f;
    std::vector<Ref<GameObject>> ExplosionFX;
    AudioClipPtr soundDestroy;
    bool autoCheckPlayer = false;
    float checkRadius = 2;
    bool canMakeDamage = true;
    bool canFreezeEnemy = false;
    int damageFromCenter = 100;
    float radius = 5;
    LayerMask targetLayer;
    bool isImageOn = false;
    bool playEarthQuake = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1;

    void Start() override;
    void OnEnable() override;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    void Init(bool blowUpImmediately, int damageMax, float damageRadius);
    void UpdateImage();
    void CheckingTargetInvoke();

    static void Reflect(Reflector<Miner>& r);

  private:
    void Blast();
    void ScheduleBlink();

    bool exploded_ = false;
};

}  // namespace df
