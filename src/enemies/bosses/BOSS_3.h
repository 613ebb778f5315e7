/*
 * Describes a flying boss whose behaviour is held in a few shared flags. attack and backup choose
 * the movement mode, isDead overrides both, and isPlaying_ lets the attack cycle start once.
 * Reflect exposes the speeds, delays and points as settings, while the remaining references and
 * positions are filled in at run time.
 */
#pragma once

#include <vector>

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
class Collider2D;
class GameObject;
class HealthBarEnemyNew;
class Player;
class Rigidbody2D;
class SpriteRenderer;

// The Lava boss: drifts between its points, dives at the hero at random intervals and
// retreats to a back-up point after each dive or hit; touching it hurts and pushes the hero.
class BOSS_3 : public Component, public ICanTakeDamage, public ITraceable {
  public:
    static constexpr const char* kHealthBarPath = "HealthBar";
    // Distance in world units at which a target counts as reached; exact equality is not needed to
    // end a move.
    static constexpr float kArrived = 0.1f;

    bool isBoss = false;
    Ref<Animator> anim;
    int health = 500;
    int currentHealth = 0;
    Vector2 healthBarOffset{0, 1.5f};
    Ref<HealthBarEnemyNew> healthBar;
    AudioClipPtr attackSound, deadSound, hurtSound;
    Ref<GameObject> deadFX;
    float speedFly = 3;
    // Units per second in a dive. At the default of 0 the boss does not move while diving, so a
    // value has to be set.
    float speedAttack = 0;
    // Bounds, in seconds, of the random delay before a dive, including its final second of
    // warning.
    float attackMin = 5;
    float attackMax = 10;
    // Shared by patrol and retreat; both pick from it at random.
    std::vector<Ref<GameObject>> PointBackUps;
    Ref<GameObject> pointBackUp;
    Ref<GameObject> currentPatrolPoint;
    Ref<Player> player;
    bool attack = false;
    bool backup = false;
    // The x of the previous frame, compared with currentPos to choose the facing.
    float oldPos = 0;
    float currentPos = 0;
    bool isDead = false;
    Ref<Rigidbody2D> rig;
    int DamageToPlayer = 0;
    float rateDamage = 0.2f;
    float nextDamage = 0;
    float blinking = 1.5f;
    bool isBlinking = false;
    Ref<SpriteRenderer> characterImage;

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(Collider2D* other) override;

    void Play();
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    void BackUp();
    void DisableBoss();

    TraceGroup traceGroup() const override { return TraceGroup::Enemy; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<BOSS_3>& r);

  private:
    Routine AttackCo();
    Routine BlinkEffecrCo();
    void MoveToward(Vector3 target, float maxStep);

    bool isPlaying_ = false;
};

}  // namespace df
