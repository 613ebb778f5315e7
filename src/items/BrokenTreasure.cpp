/*
 * Opens a box once and gives out its drop, whichever way it is struck. All entry points end in
 * Open, where isWorked lets the first call through and turns away the rest. What BoxHit and
 * StandOnEvent do to the hero's movement lies outside that guard, so it happens on each call.
 */
#include "items/BrokenTreasure.h"

#include "items/EnemySpawnItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void BrokenTreasure::Reflect(Reflector<BrokenTreasure>& r) {
    r.Field("blockTyle", &BrokenTreasure::blockTyle);
    r.Field("changeSprite", &BrokenTreasure::changeSprite);
    r.Field("destroyFX", &BrokenTreasure::destroyFX);
    r.Field("pushPlayerWhenHitFromAbove", &BrokenTreasure::pushPlayerWhenHitFromAbove);
    r.Field("volume", &BrokenTreasure::volume);
    r.Field("sound", &BrokenTreasure::sound);
    r.Operation("BoxHit", &BrokenTreasure::BoxHit);
    r.Operation("DestroyAndGivePlayerProp", &BrokenTreasure::DestroyAndGivePlayerProp);
}

void BrokenTreasure::BoxHit() {
    Open();
    // The hero's jump stops at the box.
    if (GameManager::Instance && GameManager::Instance->Player) {
        GameManager::Instance->Player->velocity.y = 0;
    }
}

void BrokenTreasure::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                                Vector3 /*hitPoint*/) {
    Open();
}

void BrokenTreasure::StandOnEvent(GameObject* /*instigator*/) {
    // BoxHit clears the hero's vertical speed, so it has to come before the push; the other way
    // round it could wipe the push out.
    BoxHit();
    if (GameManager::Instance && GameManager::Instance->Player) {
        GameManager::Instance->Player->SetForce(pushPlayerWhenHitFromAbove, false);
    }
}

void BrokenTreasure::DestroyAndGivePlayerProp() {
    Open();
}

void BrokenTreasure::Open() {
    if (isWorked) {
        return;
    }
    // Set before anything is spawned, so a second strike during the opening gives no second drop.
    isWorked = true;
    if (auto* spawner = GetComponent<EnemySpawnItem>()) {
        spawner->SpawnItem();
    }
    if (auto* collider = GetComponent<Collider2D>()) {
        // A box that changes its sprite stays in the scene, and with its collider off it no longer
        // blocks the way or takes contact hits.
        collider->SetEnabled(false);
    }
    SoundManager::PlaySfx(sound, volume);
    if (blockTyle == BlockTyle::ChangeSprite) {
        if (auto* sprite = GetComponent<SpriteRenderer>()) {
            sprite->SetSprite(changeSprite);
        }
        // The opened box is kept, so the destroy effect and the removal below are skipped.
        return;
    }
    if (destroyFX) {
        Engine::Current().Instantiate(*destroyFX, transform()->position(), Quaternion::identity());
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(BrokenTreasure);

}  // namespace df
