/*
 * Runs the same level twice, once with the hero and once with a bare object as the shot's owner.
 * Each run starts play, launches a shot beside the snail, steps until the snail loses health, and
 * then reads the shake components off the main camera. The case struct supplies both the owner and
 * the number of shakes expected, so the two runs differ in nothing else.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraFX_Shake.h"
#include "enemies/Enemy.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "player/LevelMapRun.h"
#include "player/SimpleProjectile.h"

namespace df::test {
namespace {

struct ShotOwnerCase {
    const char* name;
    bool heroOwned;
    size_t shakes;
};

class ShotShakeRun : public LevelMapRun, public ::testing::WithParamInterface<ShotOwnerCase> {
  protected:
    // The shipped straight shot, aimed at the enemies and launched right from `at`.
    static SimpleProjectile* Shoot(GameObject* owner, Vector2 at) {
        const GameObject* shot =
            Resources::LoadTemplate("templates/enemies/projectiles/EnemyBullet");
        EXPECT_NE(shot, nullptr);
        GameObject* o =
            Engine::Current().Instantiate(*shot, {at.x, at.y, 0}, Quaternion::identity());
        auto* projectile = o->GetComponent<SimpleProjectile>();
        // Set on the new instance, so the loaded template keeps its own mask.
        projectile->LayerCollision = LayerMask::GetMask("Enemies");
        projectile->Initialize(owner, {1, 0}, {0, 0}, false, false);
        return projectile;
    }
};

// shot_range: a flat tile floor at y = 3, the hero at x = 3 and the shipped snail at x = 10.
// A shot that hurts the snail shakes the level camera only when the hero fired it.
TEST_P(ShotShakeRun, AHitShakesTheCameraOnlyForTheHerosShots) {
    const ShotOwnerCase& c = GetParam();
    Enter("shot_range");
    engine.Step();
    Play();
    auto* snail = Placed<Enemy>();
    ASSERT_NE(snail, nullptr);
    const int health = snail->currentHealth;
    GameObject* owner = c.heroOwned ? Hero()->gameObject() : GameObject::Create("Turret");
    const Vector3 s = snail->transform()->position();
    // With the snail near x = 10 the shot starts near x = 7, already past the hero at x = 3.
    Shoot(owner, {s.x - 3, s.y + 0.3f});
    // Stops on the step that hurts: a 0.1 second shake spans about 6 frames, so stepping all 60
    // could outlast it.
    for (int frame = 0; frame < 60 && snail->currentHealth == health; ++frame) {
        engine.Step();
    }
    // Without this a shot that missed would also leave no shake, and the enemy's case would pass
    // for nothing.
    ASSERT_LT(snail->currentHealth, health) << "the shot reaches the snail";
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const std::vector<CameraFX_Shake*> shakes =
        camera->gameObject()->GetComponents<CameraFX_Shake>();
    ASSERT_EQ(shakes.size(), c.shakes);
    for (const CameraFX_Shake* shake : shakes) {
        EXPECT_FLOAT_EQ(shake->Duration, 0.1f);
        EXPECT_FLOAT_EQ(shake->Speed, 60);
        EXPECT_FLOAT_EQ(shake->Size, 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Owners, ShotShakeRun,
                         ::testing::Values(ShotOwnerCase{"FiredByTheHero", true, 1},
                                           ShotOwnerCase{"FiredByAnEnemy", false, 0}),
                         [](const ::testing::TestParamInfo<ShotOwnerCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

}  // namespace
}  // namespace df::test
