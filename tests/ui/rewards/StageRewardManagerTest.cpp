#include <string>
#include <vector>

#include "RewardHomeFixture.h"
#include "session/GameManager.h"
#include "session/LevelManager.h"
#include "ui/Menu_StartScreen.h"

namespace df::test {
namespace {

class StageReward : public RewardHome {
  protected:
    void TearDown() override {
        LevelManager::SetStageMap("");
        GlobalValue::ResetRunValues();
        RewardHome::TearDown();
    }
    // Runs until the level scene is up; answers the map it placed.
    std::string PlayedStage() {
        for (int frame = 0; frame < 20 && SceneManager::GetActiveScene().name != "Playing";
             ++frame) {
            engine.Step();
        }
        engine.Run(2);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Playing");
        EXPECT_TRUE(GameManager::Instance && GameManager::Instance->Player);
        return LevelManager::stageMap();
    }
};

// A stage a day, in the designer's order, wrapping after the seventh; each one opens its own
// map in the level scene, and no numbered level is being played meanwhile.
TEST_F(StageReward, EachDayOpensTheNextStageAndTheEighthTheFirstAgain) {
    const std::vector<std::string> expected = {"Coin Run",      "Dart Range",   "Bonus Blocks",
                                               "Treasure Hall", "Spring Hills", "Star Dash",
                                               "Sky Steps",     "Coin Run"};
    for (int day = 0; day < 8; ++day) {
        At(Day(day, 10, 0, 1));
        ASSERT_EQ(EnabledDays(StageDays()), std::vector<int>{day % 7 + 1}) << "day " << day + 1;
        ASSERT_FALSE(Shown(stage->ReenteringButton));
        stage->myselfButton->Click();
        EXPECT_EQ(PlayedStage(), "LevelMap/Stages/" + expected[static_cast<size_t>(day)])
            << "day " << day + 1;
        EXPECT_EQ(GlobalValue::levelPlaying, -1);
        const Menu_StartScreen* card = engine.FindObjectOfType<Menu_StartScreen>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->worldTxt->text, "STAGE: " + expected[static_cast<size_t>(day)]);
        EnterHome();
        // Back home the stage waits out its day, and the last one can be played again.
        EXPECT_FALSE(Shown(stage->RewardPanelUI));
        EXPECT_FALSE(stage->myselfButton->IsInteractable());
    }
}

TEST_F(StageReward, PlayAgainAfterTheSeventhStageOpensTheSeventh) {
    PersistentStore& store = PersistentStore::Instance();
    store.SetInt("StageRewardAvailable", 0);
    store.SetInt("NextStageRewardDay", 0);
    store.SetString("LastStageRewardTime", Day(0, 9).ToString());
    EnterHome();
    engine.Run(2);
    EXPECT_FALSE(Shown(stage->RewardPanelUI));
    ASSERT_TRUE(Shown(stage->ReenteringButton));
    EXPECT_EQ(TextOf(stage->TestText), "Next Reward in :  22 : 59 : 59");
    stage->ReenteringButton->GetComponent<ui::Button>()->Click();
    EXPECT_EQ(PlayedStage(), "LevelMap/Stages/Sky Steps");
    // Playing it again claims nothing.
    EXPECT_EQ(store.GetInt("NextStageRewardDay", -1), 0);
    EXPECT_EQ(store.GetString("LastStageRewardTime", ""), Day(0, 9).ToString());
}

}  // namespace
}  // namespace df::test
