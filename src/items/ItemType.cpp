/*
 * Runs a pickup from its appearance to its reward. Start launches AppearCo, which makes a placed
 * item collectable at once, or throws a dropped one and opens it for collection when it stops
 * rising. OnTriggerStay2D passes the hero's touch to Collect, which pays out by itemType and
 * destroys the item. allowCollect and isCollected tie the two sides together. For a dropped item,
 * Init has to be called before AppearCo runs.
 */
#include "items/ItemType.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "player/Player.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"
#include "values/GlobalValue.h"

namespace df {
namespace {

// A thrown-out item rests on the terrain but must not shove the hero, the enemies, darts or
// other items about; their trigger areas still find it.
void KeepOffBodies(int itemLayer) {
    // The setting holds for whole layers, so it affects everything on the item's layer, not just
    // this item. Names without a layer give a negative number and are skipped.
    for (const char* other : {"Player", "Enemies", "Boss", "Projectile", "Item"}) {
        const int layer = LayerMask::NameToLayer(other);
        if (layer >= 0) {
            Physics2D::IgnoreLayerCollision(itemLayer, layer);
        }
    }
}

}  // namespace

void ItemType::Reflect(Reflector<ItemType>& r) {
    r.Field("itemType", &ItemType::itemType);
    r.Field("amount", &ItemType::amount);
    r.Field("soundVol", &ItemType::soundVol);
    r.Field("sound", &ItemType::sound);
    r.Field("gravity", &ItemType::gravity);
    r.Field("timeLiveAfterSpawned", &ItemType::timeLiveAfterSpawned);
    r.Field("forceSpawn", &ItemType::forceSpawn);
    r.Field("effect", &ItemType::effect);
    r.Operation("Collect", &ItemType::Collect);
}

void ItemType::Start() {
    StartRoutine(AppearCo());
}

void ItemType::Init(bool useGravity, Vector2 pushForce) {
    gravity = useGravity;
    // Squared length is compared, which saves a root. A push below the limit leaves the item's own
    // forceSpawn in place.
    if (pushForce.x * pushForce.x + pushForce.y * pushForce.y >= kZeroPush) {
        forceSpawn = pushForce;
    }
}

Routine ItemType::AppearCo() {
    auto* collider = GetComponent<Collider2D>();
    if (!gravity) {
        if (collider) {
            collider->SetIsTrigger(true);
        }
        allowCollect = true;
        co_return;
    }
    auto* body = GetComponent<Rigidbody2D>();
    if (!body) {
        body = gameObject()->AddComponent<Rigidbody2D>();
    }
    KeepOffBodies(gameObject()->layer());
    // The sign of x is dropped and the sideways speed drawn from both directions: x 2 gives -2 to
    // 2, while (0, 3) goes straight up at 3.
    const float spread = std::abs(forceSpawn.x);
    body->SetVelocity({Random::Range(-spread, spread), forceSpawn.y});
    body->SetFreezeRotation(true);
    if (collider) {
        // A dropped item must be solid to land on the terrain; as a trigger it would fall through.
        collider->SetIsTrigger(false);
    }
    co_await WaitForSeconds(kLaunchSettle);
    // Collection stays closed while the item rises, so a hero right beside the box does not take
    // it before it is seen.
    while (body->velocity().y > 0) {
        co_await NextFrame();
    }
    allowCollect = true;
    // The lifetime counts from the end of the rise, not from the drop. An item collected earlier
    // is destroyed by Collect instead.
    co_await WaitForSeconds(timeLiveAfterSpawned);
    Engine::Current().Destroy(gameObject());
}

// Stay rather than enter matters here: a hero already touching the item when allowCollect turns
// true still gets it without stepping away first.
void ItemType::OnTriggerStay2D(Collider2D* other) {
    if (Player::IsPlayingHero(other)) {
        Collect();
    }
}

void ItemType::Collect() {
    // The touch is reported repeatedly, so isCollected makes sure the reward is paid once even if
    // another call arrives before the object is gone.
    if (!allowCollect || isCollected) {
        return;
    }
    isCollected = true;
    GameManager* manager = GameManager::Instance;
    switch (itemType) {
        case Type::hearth:
            if (manager && manager->Player) {
                manager->Player->GiveHealth(amount, gameObject());
            }
            if (manager) {
                manager->AddScore(Random::Range(kHearthScoreMin, kHearthScoreMax));
            }
            break;
        case Type::bullet:
            if (manager) {
                manager->AddBullet(amount);
                manager->AddScore(Random::Range(kBulletScoreMin, kBulletScoreMax));
            }
            break;
        case Type::coin:
            // Coins go to the saved total and need no manager, unlike the health, bullets and
            // score. The item is used up in either case.
            GlobalValue::AddSavedCoins(amount);
            if (manager) {
                manager->AddScore(Random::Range(kCoinScoreMin, kCoinScoreMax));
            }
            break;
    }
    SoundManager::PlaySfx(sound, soundVol);
    if (effect) {
        if (GameObject* fx = SpawnSystemHelper::GetNextObject(effect.get(), true)) {
            fx->transform().SetPosition(transform()->position());
        }
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(ItemType);

}  // namespace df
