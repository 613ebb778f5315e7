#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Clock.h"
#include "platform/services/WebRequest.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/rewards/CoinRewardManager.h"
#include "ui/rewards/StageRewardManager.h"
#include "values/GlobalValue.h"

namespace df::test {

// The shipped home screen as the run enters it, silent, with the ads over the local network
// and a clock the test sets: a Monday at 10:00 to start with.
class RewardHome : public ::testing::Test {
  protected:
    static constexpr int kSecond = 60;

    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
        MainMenuHomeScene::arriveAt = MainMenuHomeScene::Arrival::StartMenu;
        Application::Reset();
        WebRequest::Reset();
        now = DateTime::FromParts(2026, 3, 2, 10, 0, 0);
        Clock::SetSource([this] { return now; });
        engine.AddSystem(std::make_unique<AudioSystem>(true));
        engine.AddSystem(std::make_unique<AdNetwork>());
        const GameObject* persistent =
            Resources::LoadTemplate("templates/session/PersistentObjects");
        ASSERT_NE(persistent, nullptr);
        engine.DontDestroyOnLoad(
            engine.Instantiate(*persistent, Vector3::zero(), Quaternion::identity()));
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().LoadBuildList(errors));
        EnterHome();
    }
    void TearDown() override {
        PersistentStore::Instance().DeleteAll();
        Clock::Reset();
        WebRequest::Reset();
        Application::Reset();
    }

    // Loads the home screen afresh, as a return from a level does.
    void EnterHome() {
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().LoadNow("MainMenu", errors)) << errors.front();
        engine.Run(2);
        coin = CoinRewardManager::instance.get();
        stage = StageRewardManager::instance.get();
        ASSERT_NE(coin, nullptr);
        ASSERT_NE(stage, nullptr);
    }
    // Moves the clock and gives the panels two frames to see it.
    void At(DateTime t) {
        now = t;
        engine.Run(2);
    }
    static DateTime Day(int n, int hour = 10, int minute = 0, int second = 0, int ms = 0) {
        return DateTime::FromParts(2026, 3, 2 + n, hour, minute, second, ms);
    }

    // Its own switch: a control of a closed panel still counts as shown.
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    static bool Shown(const Ref<ui::Button>& b) { return b && b->gameObject()->activeSelf(); }
    static std::string TextOf(const Ref<ui::Text>& t) { return t ? t->text : "(no text)"; }
    // The day markers that can be pressed, by day number.
    static std::vector<int> EnabledDays(const std::vector<Ref<ui::Button>>& days) {
        std::vector<int> out;
        for (size_t i = 0; i < days.size(); ++i) {
            if (days[i]->IsInteractable()) {
                out.push_back(static_cast<int>(i) + 1);
            }
        }
        return out;
    }
    std::vector<Ref<ui::Button>> CoinDays() const {
        return {coin->Day1Panel, coin->Day2Panel, coin->Day3Panel, coin->Day4Panel,
                coin->Day5Panel, coin->Day6Panel, coin->Day7Panel};
    }
    std::vector<Ref<ui::Button>> StageDays() const {
        return {stage->Day1Panel, stage->Day2Panel, stage->Day3Panel, stage->Day4Panel,
                stage->Day5Panel, stage->Day6Panel, stage->Day7Panel};
    }
    // A button of a panel by its object's name.
    static ui::Button* ButtonIn(const Ref<GameObject>& panel, const std::string& name) {
        ui::Button* found = nullptr;
        panel->ForEachInTree([&](GameObject* o) {
            if (!found && o->name() == name) {
                found = o->GetComponent<ui::Button>();
            }
        });
        return found;
    }
    static int Coins() { return GlobalValue::SavedCoins(); }

    Engine engine;
    DateTime now;
    CoinRewardManager* coin = nullptr;
    StageRewardManager* stage = nullptr;
};

}  // namespace df::test
