/*
 * Places minions on the floor ahead of the caller and limits them by number and by time. The
 * caller is expected to ask CanCallMinion() first, because CallMinion() itself checks neither
 * limit. Each successful call stores the new object in listEnemy, restarts the clock and draws a
 * new random pause.
 */
#include "enemies/attacks/EnemyCallMinion.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Physics2D.h"

namespace df {

void EnemyCallMinion::Reflect(Reflector<EnemyCallMinion>& r) {
    r.Field("minion", &EnemyCallMinion::minion);
    r.Field("layerAsGround", &EnemyCallMinion::layerAsGround);
    r.Field("delayCallMin", &EnemyCallMinion::delayCallMin);
    r.Field("delayCallMax", &EnemyCallMinion::delayCallMax);
    r.Field("distanceMin", &EnemyCallMinion::distanceMin);
    r.Field("distanceMax", &EnemyCallMinion::distanceMax);
    r.Field("numberMinionMax", &EnemyCallMinion::numberMinionMax);
    r.Operation("CallMinion", &EnemyCallMinion::CallMinion);
}

void EnemyCallMinion::Start() {
    delaySpawn = Random::Range(delayCallMin, delayCallMax);
    listEnemy.clear();
}

// Entries are never removed during play; dead or inactive ones are just not counted, which frees
// their place under numberMinionMax.
int EnemyCallMinion::numberEnemyLive() const {
    int alive = 0;
    for (const Ref<GameObject>& m : listEnemy) {
        if (m && m->activeInHierarchy() && !m->isDestroying()) {
            ++alive;
        }
    }
    return alive;
}

bool EnemyCallMinion::CanCallMinion() const {
    return !isSpawning && numberEnemyLive() < numberMinionMax &&
           Time::time() >= lastCallTime + delaySpawn;
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
    isSpawning = true;
    const float s = isFacingRight ? 1.0f : -1.0f;
    const Vector3 p = transform()->position();
    // The sign mirrors the span. With the default distances and p.x = 10 the bounds are 11 and 13
    // facing right, 9 and 7 facing left.
    const float x = Random::Range(p.x + s * distanceMin, p.x + s * distanceMax);
    // The ray starts 1 above the caller and is 10 long, so it finds floors from 1 above to 9 below
    // its position.
    const RaycastHit2D ground =
        Physics2D::Raycast({x, p.y + kProbeHeight}, {0, -1}, kProbeLength, layerAsGround);
    if (!ground) {
        // No floor there: try another spot shortly.
        Invoke(
            kRetryCall, [this, isFacingRight] { CallMinion(isFacingRight); }, kRetryDelay);
        // isSpawning stays true through the retries, so CanCallMinion() refuses a second call
        // until one of them finds ground.
        return;
    }
    if (minion) {
        listEnemy.emplace_back(Engine::Current().Instantiate(
            *minion, {ground.point.x, ground.point.y + kLift, 0}, Quaternion::identity()));
    }
    isSpawning = false;
    lastCallTime = Time::time();
    delaySpawn = Random::Range(delayCallMin, delayCallMax);
}

DF_REGISTER_COMPONENT(EnemyCallMinion);

}  // namespace df
