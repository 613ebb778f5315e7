/*
 * Opens the options from the home screen's settings, changes two of them, then resets the player's
 * progress and checks that only the progress is lost. The fixture builds the home screen from the
 * shipped templates and scene list, so the buttons clicked are the real ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Button.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/ResetData.h"
#include "ui/options/OptionsPanel.h"
#include "values/GameOptions.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

// The shipped home screen, entered as a run enters it.
class HomeOptionsScene : public ::testing::Test {
  protected:
    // The order matters: the systems come first, then the persistent objects, then the scene that
    // expects both.
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
        // A static, so it outlives the engine and has to be set anew for each test.
        MainMenuHomeScene::arriveAt = MainMenuHomeScene::Arrival::StartMenu;
        engine.AddSystem(std::make_unique<AudioSystem>(true));
        engine.AddSystem(std::make_unique<AdNetwork>());
        const GameObject* persistent =
            Resources::LoadTemplate("templates/session/PersistentObjects");
        ASSERT_NE(persistent, nullptr);
        // Marked to survive scene changes, or loading the main menu next would take these objects
        // away.
        engine.DontDestroyOnLoad(
            engine.Instantiate(*persistent, Vector3::zero(), Quaternion::identity()));
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().LoadBuildList(errors));
        ASSERT_TRUE(engine.scenes().LoadNow("MainMenu", errors)) << errors.front();
        engine.Run(3);
        ASSERT_TRUE(MainMenuHomeScene::Instance);
        home = MainMenuHomeScene::Instance.get();
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }

    // Gives the first match in the walk, or null when no object has the name. The walk cannot stop
    // early, so `found` guards against later matches.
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
    MainMenuHomeScene* home = nullptr;
};

TEST_F(HomeOptionsScene, TheSettingsOpenTheOptionsAndAResetOfProgressKeepsThem) {
    home->OpenSettings(true);
    engine.Step();
    GameObject* button = Child(home->Settings.get(), "Options");
    ASSERT_NE(button, nullptr);
    button->GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(OptionsPanel::Instance);
    EXPECT_TRUE(OptionsPanel::Instance->isOpen());
    // The store was wiped, so the assist starts off and one click turns it on.
    Child(OptionsPanel::Instance->gameObject(), "NoDamage")->GetComponent<ui::Button>()->Click();
    EXPECT_TRUE(GameOptions::NoDamage());
    ASSERT_TRUE(GameOptions::BindKey(GameOptions::Jump, "K"));

    // Raised above its starting value of 1, so that the reset has something visible to undo.
    GlobalValue::SetLevelHighest(4);
    auto* reset = home->Settings->GetComponent<ResetData>();
    ASSERT_NE(reset, nullptr);
    reset->Reset();
    engine.Step();
    EXPECT_EQ(GlobalValue::LevelHighest(), 1);  // progress is gone
    EXPECT_TRUE(GameOptions::NoDamage());
    // Checks a key binding as well as an assist, as both kinds of option must outlast the reset.
    EXPECT_EQ(GameOptions::Key(GameOptions::Jump), "K");
}

}  // namespace
}  // namespace df::test
