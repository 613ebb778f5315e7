/*
 * Checks that a hit removes a pathed missile only when its canBeKill flag is set. The fixture
 * supplies the destination, and the test makes a fresh missile for each flag value.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/EnemyFixture.h"
#include "enemies/projectiles/PathedProjectile.h"
#include "enemies/projectiles/PathedProjectileSpawner.h"

namespace df::test {
namespace {

// A spawner at the origin sending missiles at 5 units/s to a point 4 units to the right.
class PathedProjectileTest : public EnemyWorld {
  protected:
    PathedProjectileTest()
        : missile(GameObject::CreateTemplate("Missile")), puff(GameObject::CreateTemplate("Puff")) {
        missile->AddComponent<PathedProjectile>()->DestroyEffect = puff.get();
        destination = GameObject::Create("Destination");
        destination->transform().SetPosition({4, 0, 0});
    }
    PathedProjectileSpawner* MakeSpawner() {
        auto* s = GameObject::Create("Spawner")->AddComponent<PathedProjectileSpawner>();
        s->Destination = destination;
        s->Projectile = missile->GetComponent<PathedProjectile>();
        s->speed = 5;
        s->fireRate = 2;
        return s;
    }
    std::vector<PathedProjectile*> Missiles() const {
        return engine.FindObjectsOfType<PathedProjectile>();
    }

    // The fixture owns both templates; the missile's DestroyEffect is only lent the puff through
    // get().
    std::unique_ptr<GameObject> missile;
    std::unique_ptr<GameObject> puff;
    GameObject* destination = nullptr;
};

TEST_F(PathedProjectileTest, OnlyAMissileThatCanBeKilledFallsToAShot) {
    for (const bool canBeKill : {false, true}) {
        PathedProjectile* m = GameObject::Create("Missile")->AddComponent<PathedProjectile>();
        m->Initalize(destination, 1);
        m->canBeKill = canBeKill;
        // Taken before the hit, because m must not be used once its object is gone, while this
        // reference then tests false.
        const Ref<GameObject> left = m->gameObject();
        engine.Step();
        m->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
        // The result is read a step after the hit: with canBeKill false left must still be true,
        // with true it must be false.
        engine.Step();
        EXPECT_EQ(static_cast<bool>(left), !canBeKill) << canBeKill;
        // The survivor of the false pass is removed so it is not still flying during the true
        // pass.
        if (left) {
            Engine::Current().Destroy(left.get());
        }
    }
}

}  // namespace
}  // namespace df::test
