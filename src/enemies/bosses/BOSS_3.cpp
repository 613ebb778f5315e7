/*
 * Flies a boss through three modes chosen each frame in Update: a dive while attack is set, a
 * retreat while backup is set, and otherwise a slow patrol. AttackCo waits and raises attack once;
 * BackUp swaps attack for backup when the dive ends or a hit lands, and reaching the retreat point
 * starts AttackCo again, which closes the cycle. Patrolling needs no Play call, only the first
 * dive does. Contact damage runs separately in OnTriggerStay2D, and isDead halts both movement and
 * contact.
 */
#include "enemies/bosses/BOSS_3.h"

#include <algorithm>
#include <cmath>

#include "enemies/HealthBarEnemyNew.h"
#include "enemies/bosses/BossDeath.h"
#include "enemies/bosses/BossFlash.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

namespace {

constexpr float kBoss3DeathPop = 200;
// Seconds between the check that the game is in Playing and the dive itself; AttackCo takes them
// out of the random delay.
constexpr float kBoss3DiveWarning = 1;

GameState Boss3GameState() {
    return GameManager::Instance ? GameManager::Instance->State() : GameState::Menu;
}

// Returns null for an empty list, and the picked entry may itself be an empty reference, so
// callers test the result.
GameObject* Boss3PickPoint(const std::vector<Ref<GameObject>>& points) {
    if (points.empty()) {
        return nullptr;
    }
    return Random::Pick(points).get();
}

}  // namespace

void BOSS_3::Reflect(Reflector<BOSS_3>& r) {
    r.Field("isBoss", &BOSS_3::isBoss);
    r.Field("health", &BOSS_3::health);
    r.Field("healthBarOffset", &BOSS_3::healthBarOffset);
    r.Field("attackSound", &BOSS_3::attackSound);
    r.Field("deadSound", &BOSS_3::deadSound);
    r.Field("hurtSound", &BOSS_3::hurtSound);
    r.Field("deadFX", &BOSS_3::deadFX);
    r.Field("speedFly", &BOSS_3::speedFly);
    r.Field("speedAttack", &BOSS_3::speedAttack);
    r.Field("attackMin", &BOSS_3::attackMin);
    r.Field("attackMax", &BOSS_3::attackMax);
    r.Field("PointBackUps", &BOSS_3::PointBackUps);
    r.Field("DamageToPlayer", &BOSS_3::DamageToPlayer);
    r.Field("rateDamage", &BOSS_3::rateDamage);
    r.Field("blinking", &BOSS_3::blinking);
    r.Field("characterImage", &BOSS_3::characterImage);
    r.Operation("Play", &BOSS_3::Play);
    r.Operation("BackUp", &BOSS_3::BackUp);
    r.Operation("DisableBoss", &BOSS_3::DisableBoss);
}

void BOSS_3::Start() {
    rig = GetComponent<Rigidbody2D>();
    anim = GetComponent<Animator>();
    currentHealth = health;
    if (const GameObject* bar = Resources::LoadTemplate(kHealthBarPath)) {
        const Vector3 offset(healthBarOffset.x, healthBarOffset.y, 0);
        GameObject* copy = Engine::Current().Instantiate(*bar, offset, Quaternion::identity());
        healthBar = copy->GetComponent<HealthBarEnemyNew>();
        if (healthBar) {
            healthBar->Init(transform(), offset);
        }
    }
    player = GameManager::HeroOrNull();
    // The points are the template's children: detached so they stay put while it flies.
    for (const auto& point : PointBackUps) {
        if (point && point->transform().parent() == transform()) {
            point->transform().SetParent(nullptr, true);
        }
    }
    currentPatrolPoint = Boss3PickPoint(PointBackUps);
    oldPos = currentPos = transform()->position().x;
}

void BOSS_3::Play() {
    if (isPlaying_ || isDead) {
        return;
    }
    isPlaying_ = true;
    StartRoutine(AttackCo());
}

// Raises attack once and ends; Update starts the next run after the retreat. A drawn delay of 7
// waits 6 seconds, holds until the game is in Playing, then waits the last second. The max keeps a
// draw below 1 from giving a negative wait.
Routine BOSS_3::AttackCo() {
    co_await WaitForSeconds(
        std::max(Random::Range(attackMin, attackMax) - kBoss3DiveWarning, 0.0f));
    co_await WaitUntil([] { return Boss3GameState() == GameState::Playing; });
    co_await WaitForSeconds(kBoss3DiveWarning);
    attack = true;
    SoundManager::PlaySfx(attackSound);
}

void BOSS_3::MoveToward(Vector3 target, float maxStep) {
    Vector3 next = Vector3::MoveTowards(transform()->position(), target, maxStep);
    // Keeps the boss on the z = 0 plane whatever the target's z is, which the arrival tests in
    // Update depend on.
    next.z = 0;
    transform()->SetPosition(next);
}

void BOSS_3::Update() {
    if (isDead) {
        return;
    }
    // The hero may not have existed yet when Start ran, so the lookup is repeated until it
    // succeeds.
    if (!player) {
        player = GameManager::HeroOrNull();
    }
    const float dt = Time::deltaTime();
    // The order sets the priority: a dive outranks a retreat, and a retreat outranks the patrol.
    // If the hero is gone, attack stays set but movement falls through to the other modes.
    if (attack && player) {
        MoveToward(player->transform()->position(), speedAttack * dt);
        const float left = Vector2::Distance(
            {transform()->position().x, transform()->position().y},
            {player->transform()->position().x, player->transform()->position().y});
        // A dive ends on reaching the hero, or as soon as the game state is Dead. The distance
        // leaves z out, since the hero's z need not be 0.
        if (left < kArrived || Boss3GameState() == GameState::Dead) {
            BackUp();
        }
    } else if (backup) {
        if (pointBackUp) {
            const Vector3 to = pointBackUp->transform().position();
            // Retreat runs at twice speedFly and patrol at half of it: with a speedFly of 3, that
            // is 6 and 1.5 units per second.
            MoveToward(to, 2 * speedFly * dt);
            // The point's z is replaced by 0 to match MoveToward. A point at z = 5 would otherwise
            // stay at least 5 away and never count as reached.
            if (Vector3::Distance(transform()->position(), {to.x, to.y, 0}) < kArrived) {
                backup = false;
                StartRoutine(AttackCo());
            }
        } else {
            // With no point to retreat to, the next dive is scheduled at once; without this the
            // boss would stay in retreat.
            backup = false;
            StartRoutine(AttackCo());
        }
    } else if (currentPatrolPoint) {
        const Vector3 to = currentPatrolPoint->transform().position();
        MoveToward(to, 0.5f * speedFly * dt);
        if (Vector3::Distance(transform()->position(), {to.x, to.y, 0}) < kArrived) {
            currentPatrolPoint = Boss3PickPoint(PointBackUps);
        }
    }
    currentPos = transform()->position().x;
    Vector3 scale = transform()->localScale();
    // Facing follows the movement of this frame, not the hero. With x unchanged, as in vertical
    // flight, the last facing is kept.
    if (currentPos < oldPos) {
        scale.x = 1;
    } else if (currentPos > oldPos) {
        scale.x = -1;
    }
    transform()->SetLocalScale(scale);
    oldPos = currentPos;
}

// Switches from dive to retreat. Both flags change together so that the next Update takes the
// retreat branch, toward a freshly picked point.
void BOSS_3::BackUp() {
    attack = false;
    backup = true;
    pointBackUp = Boss3PickPoint(PointBackUps);
}

void BOSS_3::OnTriggerStay2D(Collider2D* other) {
    if (!other || isDead) {
        return;
    }
    Player* hero = other->gameObject()->GetComponent<Player>();
    if (!hero || !hero->isPlaying()) {
        return;
    }
    // nextDamage holds the time of the last accepted contact, not of the next one. With a
    // rateDamage of 0.2, a contact at 10.0 blocks others until 10.2.
    if (Time::time() < nextDamage + rateDamage) {
        return;
    }
    nextDamage = Time::time();
    const Vector3 here = transform()->position();
    const Vector3 heroPos = hero->transform()->position();
    // Pushes the hero away from the boss sideways and against its own vertical motion, with
    // clamped strength. A hero to the right moving at (-4, -8) gets (10, 8): 4 is raised to the
    // minimum of 10, and 8 lies within 5 to 15.
    const Vector2 push{
        Mathf::Sign(heroPos.x - here.x) * Mathf::Clamp(std::abs(hero->velocity.x), 10.0f, 15.0f),
        -Mathf::Sign(hero->velocity.y) * Mathf::Clamp(std::abs(hero->velocity.y), 5.0f, 15.0f)};
    hero->SetForce(push, false);
    // With zero damage the contact still pushes the hero.
    if (DamageToPlayer != 0) {
        hero->TakeDamage(DamageToPlayer, Vector2::zero(), gameObject(), Vector3::zero());
    }
}

void BOSS_3::TakeDamage(int damage, Vector2 /*force*/, GameObject* /*instigator*/,
                        Vector3 /*hitPoint*/) {
    if (isDead) {
        return;
    }
    currentHealth -= damage;
    isDead = currentHealth < 1;
    if (healthBar) {
        healthBar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
    }
    if (!isDead) {
        StartRoutine(BlinkEffecrCo());
        SoundManager::PlaySfx(hurtSound);
        // A hit the boss survives breaks off a dive and sends it into retreat.
        BackUp();
        return;
    }
    // Must come before the death steps: a pending AttackCo would otherwise still raise attack and
    // play its sound after death.
    StopAllRoutines();
    BossDeath::Begin(*gameObject(), characterImage.get(), anim.get(), deadSound);
    // Flying, it needs no body; falling, it does.
    if (!rig) {
        rig = gameObject()->AddComponent<Rigidbody2D>();
    }
    // The body has to be dynamic before the force is added, because a kinematic one does not
    // respond to forces. The upward pop then turns into a fall, with the box and circle colliders
    // already disabled by Begin.
    rig->SetIsKinematic(false);
    rig->AddForce({0, kBoss3DeathPop});
    // Only resets the mode flags here; Update returns early once isDead is set, so no retreat
    // follows.
    BackUp();
    if (!BossDeath::WinOrDrop(*gameObject(), isBoss)) {
        Invoke("DisableBoss", &BOSS_3::DisableBoss, BossDeath::kRemoveDelay);
    }
}

void BOSS_3::DisableBoss() {
    BossDeath::Remove(*gameObject(), deadFX.get());
}

Routine BOSS_3::BlinkEffecrCo() {
    return BossFlash::Play(characterImage, blinking, &isBlinking);
}

void BOSS_3::WriteTrace(nlohmann::ordered_json& entry) const {
    // Its picture faces left at a positive scale.
    entry["facing"] = transform()->localScale().x > 0 ? -1 : 1;
    entry["state"] = isDead ? "dead" : attack ? "diving" : backup ? "retreating" : "patrolling";
    entry["effect"] = nullptr;
    entry["health"] = currentHealth;
    entry["maxHealth"] = health;
}

DF_REGISTER_COMPONENT(BOSS_3);

}  // namespace df
