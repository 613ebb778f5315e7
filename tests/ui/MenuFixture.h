#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ShippedBuilder.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "ui/MenuManager.h"
#include "values/GlobalValue.h"
#include "values/LevelMapType.h"

namespace df::test {

// A level scene with the shipped in-level menus, the shipped hero and a session manager; the map is
// a bare LevelMapType when a test asks for one.
class MenuFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
        player = ShippedHero<Player>({0, 0});
        ASSERT_NE(player, nullptr);
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        const GameObject* menusTemplate = Resources::LoadTemplate("templates/ui/LevelMenus");
        ASSERT_NE(menusTemplate, nullptr);
        GameObject* root =
            engine.Instantiate(*menusTemplate, Vector3::zero(), Quaternion::identity());
        menus = root->GetComponent<MenuManager>();
        ASSERT_NE(menus, nullptr);
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }

    LevelMapType* AddMap(bool noLimitLife = false, LEVELTYPE type = LEVELTYPE::Normal) {
        auto* map = GameObject::Create("Map")->AddComponent<LevelMapType>();
        map->playerNoLimitLife = noLimitLife;
        map->levelType = type;
        return map;
    }
    // Frames of game time at 60 per second.
    void RunSeconds(float seconds) { engine.Run(static_cast<int>(std::lround(seconds * 60))); }
    // Past the start screen: play has begun.
    void StartPlay() { RunSeconds(MenuManager::kStartTime + 0.1f); }

    static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    static std::string TextOf(const GameObject* o) {
        const auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    // A descendant of `from` by name, inactive ones included.
    static GameObject* Child(const GameObject* from, const std::string& name) {
        GameObject* found = nullptr;
        const_cast<GameObject*>(from)->ForEachInTree([&](GameObject* o) {
            if (!found && o->name() == name) {
                found = o;
            }
        });
        return found;
    }

    Engine engine;
    Player* player = nullptr;
    GameManager* gm = nullptr;
    MenuManager* menus = nullptr;
};

}  // namespace df::test
