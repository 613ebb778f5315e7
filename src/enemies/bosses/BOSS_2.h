/*
 * Describes a boss as one component that can be damaged and traced. The public fields mix settings
 * exposed by Reflect, such as health and the attack times, with live state that Start and
 * TakeDamage fill in, such as currentHealth and isDead. Play begins the attacks and a fatal
 * TakeDamage ends them.
 */
#pragma once

#include "common/ICanTakeDamage.h"
#include "common/ITraceable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class Animator;
class GameObject;
class HealthBarEnemyNew;
class Rigidbody2D;
class SpriteRenderer;

// The Desert boss: stands its ground, keeps facing the hero and throws its stone at random
// intervals once the level calls Play().
class BOSS_2 : public Component, public ICanTakeDamage, public ITraceable {
  public:
    static constexpr const char* kHealthBarPath = "HealthBar";

    bool isBoss = false;
    Ref<Animator> anim;
    int health = 500;
    int currentHealth = 0;
    AudioClipPtr deadSound, throwSound, hurtSound;
    Vector2 healthBarOffset{0, 1.5f};
    Ref<HealthBarEnemyNew> healthBar;
    Ref<GameObject> deadFX;
    Ref<GameObject> Stone;
    Ref<GameObject> attackPoint;
    // Bounds, in seconds, of the random pause after each attack trigger.
    float MinAttackTime = 2;
    float MaxAttackTime = 4;
    bool isDead = false;
    Ref<Rigidbody2D> rig;
    // Seconds handed to BossFlash, which fits whole flashes into them: 1.5 gives three.
    float blinking = 1.5f;
    bool isBlinking = false;
    Ref<SpriteRenderer> characterImage;

    void Start() override;
    void Update() override;

    void Play();
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    void ThrowStone();
    void DisableBoss();

    TraceGroup traceGroup() const override { return TraceGroup::Enemy; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<BOSS_2>& r);

  private:
    Routine Attack(float delay);
    Routine BlinkEffecrCo();

    // Set by the first Play and not cleared afterwards, so later calls do nothing.
    bool isPlaying_ = false;
};

}  // namespace df
