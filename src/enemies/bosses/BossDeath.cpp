/*
 * Carries out the shared steps of a boss's death, in the order Begin, WinOrDrop and, for a boss
 * that is not the level's, Remove after a delay. The functions keep no state of their own; the
 * caller passes in its object and parts.
 */
#include "enemies/bosses/BossDeath.h"

#include "items/EnemySpawnItem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void BossDeath::Begin(GameObject& boss, SpriteRenderer* image, Animator* anim,
                      const AudioClipPtr& deadSound) {
    if (image) {
        image->SetFlash(false);
    }
    SoundManager::PlaySfx(deadSound);
    if (anim) {
        anim->SetTrigger("Dead");
    }
    // Covers each box and circle on the boss's own object; other collider types are left as they
    // are.
    for (auto* box : boss.GetComponents<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    for (auto* circle : boss.GetComponents<CircleCollider2D>()) {
        circle->SetEnabled(false);
    }
}

bool BossDeath::WinOrDrop(GameObject& boss, bool isBoss) {
    if (isBoss) {
        if (GameManager::Instance) {
            GameManager::Instance->GameFinish(0);
        }
        // True even without a GameManager, so the caller never schedules removal for the level's
        // boss.
        return true;
    }
    if (auto* drops = boss.GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }
    return false;
}

void BossDeath::Remove(GameObject& boss, const GameObject* deadFX) {
    Engine& engine = Engine::Current();
    if (deadFX) {
        // Placed before Destroy, since it needs the boss's position.
        engine.Instantiate(*deadFX, boss.transform().position(), Quaternion::identity());
    }
    engine.Destroy(&boss);
}

}  // namespace df
