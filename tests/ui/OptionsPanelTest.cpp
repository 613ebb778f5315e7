/*
 * Plays a level with the shipped menus and checks that the options chosen on the panel reach the
 * controls, the hint line, the clock, the hero and the score. The panel tests start from the pause
 * menu, click rows by name, feed the input system a key or pad control and step the engine so the
 * change is taken up before anything is read back. Other tests set GameOptions directly and look
 * at the effect in play. Two parameterised fixtures at the end repeat one scenario for several
 * keys and several assists.
 */
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "ShippedTemplate.h"
#include "platform/core/Application.h"
#include "platform/input/InputSystem.h"
#include "player/RangeAttack.h"
#include "services/LeaderBoardAchievements.h"
#include "ui/Menu_Gamefinish.h"
#include "ui/options/OptionsPanel.h"
#include "values/GameOptions.h"

namespace df::test {
namespace {

// The shipped in-level menus with an input system, so the panel hears keys and pad buttons.
class OptionsPanelTest : public MenuFixture {
  protected:
    // The input system is added before the base SetUp builds the hero and the menus, so it is
    // there from their first frame. The engine owns it; `input` only borrows it.
    void SetUp() override {
        engine.AddSystem(std::make_unique<InputSystem>());
        input = engine.GetSystem<InputSystem>();
        MenuFixture::SetUp();
        // The designer's bindings, as the menus bring them.
        ASSERT_NE(PlaceShippedTemplate("templates/session/PersistentObjects", {0, 0}), nullptr);
    }
    // A failed ASSERT_NE leaves this helper only, not the test that called it, so the test carries
    // on to its own checks.
    static void ClickOn(const GameObject* from, const std::string& name) {
        GameObject* o = Child(from, name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<ui::Button>()->Click();
    }
    // Pauses the level and opens the options from the pause panel, as the player does.
    OptionsPanel* OpenFromPause() {
        StartPlay();
        menus->Pause();
        ClickOn(menus->GamePause, "Options");
        OptionsPanel* panel = OptionsPanel::Instance.get();
        // An EXPECT, since gtest's fatal assertions need a void function and this one returns the
        // panel. Each caller therefore tests the pointer itself before using it.
        EXPECT_TRUE(panel && panel->isOpen());
        return panel;
    }
    // Looks up in two steps because Child returns the first match in the tree: asking the panel
    // itself for "Caption" would give the same label for every row.
    std::string Caption(const OptionsPanel* panel, const std::string& row) {
        return TextOf(Child(Child(panel->gameObject(), row), "Caption"));
    }
    InputSystem* input = nullptr;
};

// Jump starts on Space and the dart on X. Binding Jump to X hands Space to the dart, so no key
// ends up with two actions. The "/ Up" half of the caption stays, as the arrow is fixed.
TEST_F(OptionsPanelTest, ARowWaitsForAKeyIgnoresTheArrowsAndKeepsTheSwap) {
    OptionsPanel* panel = OpenFromPause();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Caption(panel, "JumpKey"), "Space / Up");
    ClickOn(panel->gameObject(), "JumpKey");
    engine.Step();
    EXPECT_EQ(Caption(panel, "JumpKey"), OptionsPanel::kPressKey);
    input->Press("Left");
    engine.Step();
    EXPECT_EQ(panel->capturingKey(), GameOptions::Jump);  // the arrows are not for binding
    input->Release("Left");
    input->Press("X");
    engine.Step();
    // -1 means that no row is waiting for a key any more.
    EXPECT_EQ(panel->capturingKey(), -1);
    EXPECT_EQ(GameOptions::Key(GameOptions::Jump), "X");
    EXPECT_EQ(Caption(panel, "JumpKey"), "X / Up");
    EXPECT_EQ(Caption(panel, "DartKey"), "Space");

    // The pause key while the panel is up leaves the level paused under it.
    menus->Pause();
    // Pause() resumes a paused level when the panel is closed, so a time scale still at 0 shows
    // that the call was held off.
    EXPECT_EQ(Time::timeScale(), 0);
    ClickOn(panel->gameObject(), "Back");
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(Shown(menus->GamePause));
}

TEST_F(OptionsPanelTest, APadRowTakesTheNextPadButtonAndResetBringsBackTheDefaults) {
    OptionsPanel* panel = OpenFromPause();
    ASSERT_NE(panel, nullptr);
    ClickOn(panel->gameObject(), "DartPad");
    engine.Step();
    input->SetGamepadControl(0, "leftx", 1);  // a stick is no button
    engine.Step();
    // The row is still waiting, so the stick neither bound itself nor cancelled the capture.
    EXPECT_EQ(panel->capturingPad(), GameOptions::Dart);
    input->SetGamepadControl(0, "y", 1);
    engine.Step();
    // The option keeps the control's lower-case name, while the caption shows it as a capital.
    EXPECT_EQ(GameOptions::PadButton(GameOptions::Dart), "y");
    EXPECT_EQ(Caption(panel, "DartPad"), "Y");
    ClickOn(panel->gameObject(), "ResetControls");
    // Compares the whole set of bindings, so a reset that restored only the dart would fail.
    EXPECT_EQ(GameOptions::PadButtons(), GameOptions::DefaultPadButtons());
    EXPECT_EQ(Caption(panel, "DartPad"), "X");
}

TEST_F(OptionsPanelTest, TheGameSpeedAssistRunsTheLevelAndComesBackAfterAPause) {
    OptionsPanel* panel = OpenFromPause();
    ASSERT_NE(panel, nullptr);
    ClickOn(panel->gameObject(), "GameSpeed");
    EXPECT_EQ(Caption(panel, "GameSpeed"), "80%");
    ClickOn(panel->gameObject(), "Back");
    menus->Pause();  // resume
    // The speed is kept as a percentage: 80 becomes a time scale of 0.8 once the pause no longer
    // holds it at 0.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}

TEST_F(OptionsPanelTest, LosingTheFocusMidLevelShowsThePausePanelOnce) {
    StartPlay();
    Application::focusLost.Raise();
    engine.Step();
    EXPECT_TRUE(Shown(menus->GamePause));
    EXPECT_EQ(Time::timeScale(), 0);
    // Pause() toggles, so a handler that called it on every loss of focus would set the level
    // running again here.
    Application::focusLost.Raise();  // already paused: it stays paused
    engine.Step();
    EXPECT_TRUE(Shown(menus->GamePause));
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(OptionsPanelTest, TheStartScreensHintNamesTheKeysOrThePadsButtons) {
    GameOptions::BindKey(GameOptions::Dart, "K");
    engine.Step();
    const GameObject* hint = Child(menus->Startmenu, "Hint");
    ASSERT_NE(hint, nullptr);
    // Only the dart was bound anew, so K appears beside the default keys. The pad's line below
    // still says X, as keys and pad buttons are bound apart.
    EXPECT_EQ(TextOf(hint), "A D run   Space jump   K dart   Escape pause");
    input->SetGamepadControl(0, "a", 1);
    engine.Step();
    engine.Step();
    EXPECT_EQ(TextOf(hint), "D-pad Left D-pad Right run   A jump   X dart   Start pause");
    // The pad's "a" is still held down, so it is the latest press, not what is down, that picks
    // the wording.
    input->Press("Space");
    engine.Step();
    engine.Step();
    EXPECT_EQ(TextOf(hint), "A D run   Space jump   K dart   Escape pause");
}

TEST_F(OptionsPanelTest, NoDamageAndUnlimitedDartsActWhereHitsAndDartsAreCounted) {
    auto* attack = player->gameObject()->AddComponent<RangeAttack>();
    StartPlay();
    const int health = player->Health();
    GameOptions::SetNoDamage(true);
    // The same hit is dealt twice. The ignored one must also start no spell of protection, or the
    // second would not cost its one point.
    player->TakeDamage(1, Vector2::zero(), nullptr, Vector3::zero());
    EXPECT_EQ(player->Health(), health);
    GameOptions::SetNoDamage(false);
    player->TakeDamage(1, Vector2::zero(), nullptr, Vector3::zero());
    EXPECT_EQ(player->Health(), health - 1);

    // With no darts the shot is refused. With the assist on it goes off at once and the count
    // stays at 0 instead of dropping to -1.
    GlobalValue::SetBullets(0);
    EXPECT_FALSE(attack->Fire(false));
    GameOptions::SetUnlimitedDarts(true);
    EXPECT_TRUE(attack->Fire(false));
    EXPECT_EQ(GlobalValue::Bullets(), 0);
}

struct WalkCase {
    const char* key;
    bool walksRight;
};

// Each key gets its own engine, menus and binding, so no case sees what another one pressed.
class ReboundWalkTest : public OptionsPanelTest, public ::testing::WithParamInterface<WalkCase> {};

// Right bound to K on the panel: K walks, the freed D does not, the arrow still does.
TEST_P(ReboundWalkTest, TheHeroFollowsTheReboundKeyAndTheArrows) {
    OptionsPanel* panel = OpenFromPause();
    ASSERT_NE(panel, nullptr);
    ClickOn(panel->gameObject(), "RightKey");
    engine.Step();
    input->Press("K");
    engine.Step();
    // K is let go before play resumes, so the walk measured below comes only from the key under
    // test.
    input->Release("K");
    ClickOn(panel->gameObject(), "Back");
    menus->Pause();  // resume
    engine.Run(2);
    const float x0 = player->transform()->position().x;
    input->Press(GetParam().key);
    // Twenty frames are a third of a second: over 0.2 units counts as walking, and within 0.01 as
    // standing still.
    engine.Run(20);
    input->Release(GetParam().key);
    const float walked = player->transform()->position().x - x0;
    if (GetParam().walksRight) {
        EXPECT_GT(walked, 0.2f) << GetParam().key;
    } else {
        EXPECT_NEAR(walked, 0, 0.01f) << GetParam().key;
    }
}

// The key doubles as the test's name, which gtest limits to letters and digits, so a key such as
// "Left Alt" would need another name here.
INSTANTIATE_TEST_SUITE_P(Keys, ReboundWalkTest,
                         ::testing::Values(WalkCase{"K", true}, WalkCase{"D", false},
                                           WalkCase{"Right", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.key); });

// `speed` is a percentage with 100 as normal, and `sent` says whether the score is expected to go
// out.
struct AssistCase {
    const char* name;
    int speed;
    bool darts;
    bool noDamage;
    bool sent;
};

class AssistFinishTest : public MenuFixture, public ::testing::WithParamInterface<AssistCase> {};

// Level 1 is both the level played and the highest open, so a win must raise the highest to 2. At
// speed 60 the wait is run 100/60, about 1.67, times as long, or the finish panel would not be up
// yet.
TEST_P(AssistFinishTest, AWinWithAnAssistCountsButSendsNoScoreAndSaysSo) {
    GameObject::Create("Services")->AddComponent<LeaderBoardAchievements>();
    GameOptions::SetGameSpeed(GetParam().speed);
    GameOptions::SetUnlimitedDarts(GetParam().darts);
    GameOptions::SetNoDamage(GetParam().noDamage);
    GlobalValue::levelPlaying = 1;
    GlobalValue::SetLevelHighest(1);
    AddMap();
    StartPlay();
    gm->AddScore(700);
    gm->GameFinish(0);
    // The finish waits in game time, which the speed assist slows.
    RunSeconds((MenuManager::kFinishTime + MenuManager::kFinishAdPause + 0.05f) * 100.0f /
               static_cast<float>(GetParam().speed));
    ASSERT_TRUE(Shown(menus->GameFinish));
    const auto* finish = menus->GameFinish->GetComponent<Menu_Gamefinish>();
    EXPECT_EQ(GlobalValue::LevelHighest(), 2);  // still won: the next level opens
    // The key's presence in the store stands for a score sent; the fixture's wipe ensures it is
    // absent at the start.
    EXPECT_EQ(PersistentStore::Instance().HasKey("Forest"), GetParam().sent);
    ASSERT_TRUE(finish->AssistText);
    EXPECT_EQ(finish->AssistText->text, GetParam().sent ? "" : Menu_Gamefinish::kNoScoreLine);
}

// One case without assists as the control, then each assist alone, so any single one must be
// enough to hold the score back.
INSTANTIATE_TEST_SUITE_P(Assists, AssistFinishTest,
                         ::testing::Values(AssistCase{"none", 100, false, false, true},
                                           AssistCase{"speed", 60, false, false, false},
                                           AssistCase{"darts", 100, true, false, false},
                                           AssistCase{"noDamage", 100, false, true, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace df::test
