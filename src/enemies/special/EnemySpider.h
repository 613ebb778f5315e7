/*
 * Declares the spider's settings, its two sets of end points and the state of its cycle. The local
 * points are offsets entered as settings, and Start derives the world points from them, so later
 * changes to the offsets do not move a spider already started.
 */
#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

namespace df {

class CheckTargetHelper;
class GameObject;
class HealthBarEnemyNew;
class LineRenderer;

// Hangs on a thread: drops to its lowest point, waits, climbs back and waits, either from the
// start or from the moment it first sees the hero.
class EnemySpider : public Component, public ICanTakeDamage {
  public:
    // Auto begins the cycle in Start; DetectPlayer leaves it to the first successful check in
    // Update.
    enum class AttackType : int { Auto = 0, DetectPlayer = 1 };

    static constexpr float kRemoveDelay = 1.5f;
    static constexpr float kFallGravityScale = 2;
    static constexpr float kPopUpSpeed = 5;

    AttackType attackType = AttackType::Auto;
    // Trips per second, not units per second: 5 means the drop takes a fifth of a second.
    float speedDown = 5;
    float speedUp = 2;
    float waitAtBottom = 1;
    float waitAtTop = 0.5f;
    float health = 50;
    float currentHealth = 0;
    Vector2 healthBarOffset{0, 1.5f};
    Ref<HealthBarEnemyNew> healthBar;
    Vector2 localUpPoint;
    Vector2 localDownPoint{0, -3};
    AudioClipPtr soundAttack;
    AudioClipPtr soundHit;
    AudioClipPtr soundDie;
    // World positions, zero until Start; OnEnable relies on that to tell a return from the first
    // enabling.
    Vector2 upPoint;
    Vector2 downPoint;
    Ref<LineRenderer> lineRen;
    // Fetched only for DetectPlayer, and null otherwise.
    Ref<CheckTargetHelper> checkTargetHelper;
    bool isMoving = false;
    bool isDead = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<EnemySpider>& r);

  private:
    Routine MovingCo();
    void MoveTo(Vector2 p);
};

}  // namespace df

DF_ENUM_NAMES(df::EnemySpider::AttackType, Auto, DetectPlayer);
