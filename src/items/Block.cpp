/*
 * Counts hits on a box and plays out what each one causes. BoxHit and TakeDamage lead to the same
 * HitCo, so the amount of damage makes no difference. Each accepted hit strikes the enemies above,
 * triggers the animation and the drop, and then takes one from currentHitLeft. At zero the box is
 * destroyed or changed to its static sprite, depending on blockTyle. isWaitNextHit keeps hits from
 * overlapping.
 */
#include "items/Block.h"

#include <algorithm>

#include "items/EnemySpawnItem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "pool/SpawnSystemHelper.h"
#include "sound/SoundManager.h"

namespace df {

void Block::Reflect(Reflector<Block>& r) {
    r.Field("blockTyle", &Block::blockTyle);
    r.Field("maxHit", &Block::maxHit);
    r.Field("pushEnemyUp", &Block::pushEnemyUp);
    r.Field("sizeDetectEnemies", &Block::sizeDetectEnemies);
    r.Field("offsetCheckEnemyY", &Block::offsetCheckEnemyY);
    r.Field("DestroyEffect", &Block::DestroyEffect);
    r.Field("imageBlockStatic", &Block::imageBlockStatic);
    r.Field("soundDestroy", &Block::soundDestroy);
    r.Field("soundHit", &Block::soundHit);
    r.Field("isShowed", &Block::isShowed);
    r.Operation("BoxHit", &Block::BoxHit);
}

void Block::Start() {
    anim = GetComponent<Animator>();
    spriteRenderer = GetComponent<SpriteRenderer>();
    // A maxHit of 0 or less still gives one hit; otherwise the box could not be used at all.
    currentHitLeft = std::max(1, maxHit);
    if (spriteRenderer) {
        spriteRenderer->SetEnabled(blockTyle != BlockTyle::Hidden);
    }
}

void Block::BoxHit() {
    // The flag refuses further hits until the next frame, so several contacts in one frame cost
    // one hit. The count refuses hits on a box that is used up but still in the scene.
    if (!isWaitNextHit && currentHitLeft >= 1) {
        StartRoutine(HitCo());
    }
}

void Block::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                       Vector3 /*hitPoint*/) {
    BoxHit();
}

Routine Block::HitCo() {
    isWaitNextHit = true;
    KnockOffEnemies();
    if (anim) {
        anim->SetTrigger("hit");
    }
    if (auto* spawner = GetComponent<EnemySpawnItem>()) {
        spawner->SpawnItem();
    }
    --currentHitLeft;
    if (currentHitLeft >= 1) {
        // With maxHit 3 the first two hits leave 2 and 1 and end here, and the third goes on to
        // the final change. A hidden box therefore stays unseen through the earlier hits.
        co_await NextFrame();
        isWaitNextHit = false;
        co_return;
    }
    if (blockTyle == BlockTyle::Destroyable) {
        if (DestroyEffect) {
            if (GameObject* fx = SpawnSystemHelper::GetNextObject(DestroyEffect.get(), true)) {
                fx->transform().SetPosition(transform()->position());
            }
        }
        isWaitNextHit = false;
        SoundManager::PlaySfx(soundDestroy);
        Engine::Current().Destroy(gameObject());
    } else {
        // This branch serves both Rocky and Hidden. For Hidden it is the moment the renderer,
        // switched off in Start, comes back on.
        if (spriteRenderer) {
            spriteRenderer->SetEnabled(true);
            spriteRenderer->SetSprite(imageBlockStatic);
        }
        isShowed = true;
        SoundManager::PlaySfx(soundHit);
    }
    co_await NextFrame();
    isWaitNextHit = false;
}

void Block::KnockOffEnemies() {
    const Vector3 p = transform()->position();
    const Vector2 centre{p.x, p.y + offsetCheckEnemyY};
    // A cast of length 0 amounts to an overlap test: it finds what already touches the circle
    // above the box.
    const auto hits = Physics2D::CircleCastAll(centre, sizeDetectEnemies, Vector2::up(), 0,
                                               LayerMask::GetMask("Enemies"));
    for (const RaycastHit2D& hit : hits) {
        GameObject* o = hit.collider ? hit.collider->gameObject() : nullptr;
        // Blocks take damage too, so without this test a block on the enemy layer would be hit by
        // its neighbour, or by itself.
        if (!o || o->GetComponent<Block>()) {
            continue;
        }
        if (auto* victim = o->GetComponent<ICanTakeDamage>()) {
            victim->TakeDamage(kKnockOffDamage, {0, pushEnemyUp}, gameObject(), {0, 0, 0});
        }
    }
}

void Block::WriteTrace(nlohmann::ordered_json& entry) const {
    // Hidden is tested first, so a hidden box with hits left is not traced as ready. After its
    // last hit it reads as used.
    entry["state"] = blockTyle == BlockTyle::Hidden && !isShowed ? "hidden"
                     : currentHitLeft <= 0                       ? "used"
                                                                 : "ready";
    entry["hitsLeft"] = currentHitLeft;
}

DF_REGISTER_COMPONENT(Block);

}  // namespace df
