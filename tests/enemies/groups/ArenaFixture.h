#pragma once

#include <string>
#include <vector>

#include "ShippedTemplate.h"
#include "camera/CameraFollow.h"
#include "enemies/EnemyFixture.h"
#include "enemies/groups/GroupEnemySystem.h"
#include "enemies/groups/GroupEnemySystemUI.h"
#include "platform/render/Camera.h"

namespace df::test {

// A level for the arena pieces: the enemy world with the shipped pool, a camera following the
// hero, the shipped banner overlay, and shipped enemies and arenas placed as a map places them.
class ArenaWorld : public EnemyWorld {
  protected:
    void SetUp() override {
        Floor(-10, 60);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->transform().SetPosition({0, 1, -10});
        cam->AddComponent<Camera>();
        follow = cam->AddComponent<CameraFollow>();
        MakeHero({0, 0});
        ASSERT_NE(StartShippedLevelPool(), nullptr);
        GameObject* banners = PlaceShippedTemplate("templates/ui/ArenaBanners", {0, 0});
        ASSERT_NE(banners, nullptr);
        ui = banners->GetComponent<GroupEnemySystemUI>();
        Begin();
        gm->playerLayer = LayerMask::GetMask("Player");
    }

    static GameObject* Slime(float x) {
        return PlaceShippedTemplate("templates/enemies/Slime", {x, 0});
    }

    // The shipped arena with its trigger at x = 4 and these groups, in this order.
    GroupEnemySystem* Arena(GroupEnemySystem::SHOWENEMYTYPE mode,
                            const std::vector<std::vector<GameObject*>>& groups,
                            const std::vector<int>& order) {
        GameObject* o = PlaceShippedTemplate("templates/enemies/groups/GroupEnemySystem", {4, 0});
        auto* arena = o->GetComponent<GroupEnemySystem>();
        arena->showEnemyType = mode;
        for (const auto& members : groups) {
            GroupEnemySystem::GroupMiniEnemy g;
            for (GameObject* m : members) {
                g.miniGroup.emplace_back(m);
            }
            arena->EnemyGroup.push_back(g);
        }
        arena->showOrderGroup = order;
        engine.Run(3);  // its start, then the frame its set-up waits
        return arena;
    }

    // The hero walks into the arena's trigger, and the look runs to its end.
    void EnterAndWatch(GroupEnemySystem* arena) {
        hero->transform()->SetPosition({4, 0, 0});
        ASSERT_GT(StepUntil([&] { return arena->isCameraLooking; }, 5), 0)
            << "the hero was not seen";
        ASSERT_GT(StepUntil([&] { return arena->isWorked; }, 600), 0) << "the look never ended";
    }

    // A deadly dart: the enemy dies the way the hero's darts kill it.
    static void Kill(GameObject* enemy) {
        enemy->GetComponent<Enemy>()->TakeDamage(1000, {0, 0}, nullptr, Vector3::zero());
    }
    int StepUntilGone(GameObject* enemy) {
        Ref<GameObject> ref = enemy;
        return StepUntil([&] { return !ref || !ref->activeInHierarchy(); }, 300);
    }

    static bool Acting(GameObject* enemy) {
        return enemy->GetComponent<SmartEnemyGrounded>()->enabled();
    }
    bool WarningShown() const { return ui->warning->activeSelf(); }
    bool CleanShown() const { return ui->clean->activeSelf(); }

    CameraFollow* follow = nullptr;
    GroupEnemySystemUI* ui = nullptr;
};

}  // namespace df::test
