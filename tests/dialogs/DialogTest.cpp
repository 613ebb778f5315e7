#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ShippedTemplate.h"
#include "camera/CameraFollow.h"
#include "dialogs/DialogManager.h"
#include "dialogs/DialogUITrigger.h"
#include "dialogs/InformationSign.h"
#include "dialogs/Tutorial.h"
#include "enemies/EnemyFixture.h"
#include "enemies/bosses/BOSS_1.h"
#include "items/ItemType.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "ui/TextTyper.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

constexpr int kSecond = 60;

// A level with the shipped dialog panel, a level camera of size 5 and the hero on a floor.
class DialogWorld : public EnemyWorld {
  protected:
    void SetUpLevel(float heroX = 0) {
        Floor(-40, 60);
        GameObject* h = PlaceShippedTemplate("templates/heroes/Hero1", {heroX, 0});
        ASSERT_NE(h, nullptr);
        hero = h->GetComponent<Player>();
        GameObject* start = GameObject::Create("Start");
        start->SetTag("StartPoint");
        start->transform().SetPosition({heroX, 0, 0});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->AddComponent<Camera>()->orthographicSize = 5;
        follow = cam->AddComponent<CameraFollow>();
        follow->limitLeft = -40;
        follow->limitRight = 60;
        ASSERT_NE(PlaceShippedTemplate("templates/ui/DialogPanel", {0, 0}), nullptr);
        Begin();
        gm->playerLayer = LayerMask::GetMask("Player");
        manager = DialogManager::Instance.get();
        ASSERT_NE(manager, nullptr);
    }

    DialogUITrigger* PlaceTrigger(const char* path, float x) {
        GameObject* o = PlaceShippedTemplate(path, {x, 0});
        return o ? o->GetComponent<DialogUITrigger>() : nullptr;
    }

    // The hero walks into whatever stands at x.
    void WalkTo(float x) {
        hero->transform()->SetPosition({x, 0, 0});
        engine.Step();
    }

    std::string Bubble() const {
        return manager->currentDialogue && manager->currentDialogue->text
                   ? manager->currentDialogue->text->text
                   : std::string();
    }
    bool PanelShown() const { return manager->Panel && manager->Panel->activeSelf(); }

    CameraFollow* follow = nullptr;
    DialogManager* manager = nullptr;
};

using DialogTest = DialogWorld;

// The boss conversation: the hero is stopped, the camera pans to the new left edge, the boss
// shows, each line types out letter by letter; a tap shows a line whole, the next tap goes
// on; after the last line the boss starts a second later and the hero plays on.
TEST_F(DialogTest, TheBossConversationTypesEachLineOutAndStartsTheFight) {
    SetUpLevel();
    GameObject* bossObject = PlaceShippedTemplate("templates/enemies/bosses/Boss1", {20, 0});
    ASSERT_NE(bossObject, nullptr);
    auto* boss = bossObject->GetComponent<BOSS_1>();
    DialogUITrigger* trigger = PlaceTrigger("templates/level/BossDialogTrigger", 10);
    ASSERT_NE(trigger, nullptr);
    trigger->bossObject = boss;  // the map's object reference
    engine.Step();
    EXPECT_FALSE(bossObject->activeSelf()) << "the boss shows before its reveal";

    WalkTo(9.8f);
    EXPECT_FALSE(hero->isPlaying()) << "the hero is not stopped";
    const float left = 10 - trigger->limitLeftPos;
    EXPECT_FLOAT_EQ(follow->_min.x, left);
    EXPECT_FLOAT_EQ(follow->_max.x, 10 + trigger->limitRightPos);
    StepSeconds(1.1f);
    EXPECT_NEAR(follow->transform()->position().x - follow->CameraHalfWidth(), left, 0.01f);
    EXPECT_TRUE(bossObject->activeSelf()) << "the boss was not revealed";
    ASSERT_GT(StepUntil([&] { return PanelShown(); }, 3 * kSecond), 0);

    for (size_t i = 0; i < trigger->dialogs.size(); ++i) {
        const std::string& line = trigger->dialogs[i].messages;
        engine.Step();
        EXPECT_LT(Bubble().size(), line.size()) << "line " << i << " did not type out";
        EXPECT_EQ(line.compare(0, Bubble().size(), Bubble()), 0) << Bubble();
        manager->Next();  // a tap while it types
        EXPECT_EQ(Bubble(), line);
        engine.Step();
        manager->Next();  // and the next tap
    }
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(manager->isWorking);
    EXPECT_FALSE(trigger->gameObject()->activeSelf()) << "a trigger done with stays";
    EXPECT_FALSE(boss->isPlaying);
    EXPECT_GT(StepUntil([&] { return boss->isPlaying; }, 2 * kSecond), 50);
    EXPECT_TRUE(hero->isPlaying());
    EXPECT_TRUE(trigger->isTakingFinish);
}

// Left alone, a line types itself out a letter a step and the conversation waits for a tap.
TEST_F(DialogTest, ALineTypesOutWholeAndWaitsForTheNextTap) {
    SetUpLevel();
    DialogUITrigger* trigger = PlaceTrigger("templates/level/DialogTrigger", 5);
    ASSERT_NE(trigger, nullptr);
    const std::string line = trigger->dialogs.front().messages;
    WalkTo(5);
    ASSERT_GT(StepUntil([&] { return !Bubble().empty(); }, kSecond), 0);
    std::vector<size_t> lengths;
    StepUntil(
        [&] {
            lengths.push_back(Bubble().size());
            return Bubble() == line;
        },
        5 * kSecond);
    EXPECT_EQ(Bubble(), line);
    for (size_t i = 1; i < lengths.size(); ++i) {
        EXPECT_LE(lengths[i] - lengths[i - 1], 1u) << "more than a letter in one step";
    }
    StepSeconds(2);
    EXPECT_TRUE(PanelShown());
    manager->Next();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(hero->isPlaying());
}

struct EndCase {
    const char* name;
    bool empty;
    bool finishLevel;
};

class DialogEndTest : public DialogWorld, public ::testing::WithParamInterface<EndCase> {};

// An empty conversation ends at once; one that ends the level wins it with no delay.
TEST_P(DialogEndTest, TheConversationEndsAsItShould) {
    SetUpLevel();
    DialogUITrigger* trigger = PlaceTrigger("templates/level/DialogTrigger", 5);
    ASSERT_NE(trigger, nullptr);
    if (GetParam().empty) {
        trigger->dialogs.clear();
    }
    trigger->isFinishLevel = GetParam().finishLevel;
    WalkTo(5);
    if (!GetParam().empty) {
        StepSeconds(2);
        manager->Next();
    }
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(manager->isWorking);
    engine.Step();
    EXPECT_TRUE(trigger->isTakingFinish);
    EXPECT_EQ(gm->State(), GetParam().finishLevel ? GameState::Finish : GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DialogEndTest,
                         ::testing::Values(EndCase{"Empty", true, false},
                                           EndCase{"EndsTheLevel", false, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A trigger that cannot be talked to again stays quiet on a second visit.
TEST_F(DialogTest, ATriggerTalksOnceUnlessItMayTalkAgain) {
    SetUpLevel();
    DialogUITrigger* trigger = PlaceTrigger("templates/level/DialogTrigger", 5);
    ASSERT_NE(trigger, nullptr);
    trigger->disableWhenDone = false;
    WalkTo(5);
    StepSeconds(2);
    manager->Next();
    WalkTo(0);
    StepSeconds(0.5f);
    WalkTo(5);
    StepSeconds(0.5f);
    EXPECT_FALSE(PanelShown());
}

// The key is handed over once, however often the hero comes back to talk.
TEST_F(DialogTest, AKeyIsHandedOverOnceEvenToAHeroWhoTalksAgain) {
    SetUpLevel();
    DialogUITrigger* trigger = PlaceTrigger("templates/level/DialogTrigger", 5);
    ASSERT_NE(trigger, nullptr);
    trigger->disableWhenDone = false;
    trigger->canTalkAgain = true;
    trigger->talkAgainDialogs = trigger->dialogs;
    trigger->givePlayerAKey = true;
    trigger->keyItem = const_cast<GameObject*>(Resources::LoadTemplate("templates/items/Key"));
    ASSERT_NE(trigger->keyItem, nullptr);
    for (int visit = 0; visit < 2; ++visit) {
        WalkTo(0);
        StepSeconds(0.5f);
        WalkTo(5);
        ASSERT_GT(StepUntil([&] { return PanelShown(); }, kSecond), 0) << "visit " << visit;
        StepSeconds(2);
        manager->Next();
        StepSeconds(0.5f);
        EXPECT_EQ(gm->isHasKey(), visit == 0) << "visit " << visit;
        gm->SetIsHasKey(false);
    }
}

// A text element's own text types out too, and a new message replaces one still typing.
TEST(TextTyperTest, ANewMessageReplacesTheOneStillTyping) {
    Engine engine;
    GameObject* o = GameObject::Create("Caption");
    auto* text = o->AddComponent<ui::Text>();
    text->text = "first words";
    auto* typer = o->AddComponent<TextTyper>();
    engine.Run(3);
    ASSERT_LT(text->text.size(), std::string("first words").size());
    EXPECT_EQ(std::string("first words").rfind(text->text, 0), 0u) << text->text;
    typer->Reset("the second");
    engine.Run(30);
    EXPECT_EQ(text->text, "the second");
}

// A sign lights and explains itself while the hero is near, and keeps darts on offer.
TEST_F(DialogTest, ASignLightsUpNearTheHeroAndKeepsItsItemOnOffer) {
    SetUpLevel(-10);
    GameObject* o = PlaceShippedTemplate("templates/level/DartSign", {5, 0});
    ASSERT_NE(o, nullptr);
    auto* sign = o->GetComponent<InformationSign>();
    StepSeconds(1.5f);
    EXPECT_FALSE(sign->inforContainer->activeSelf());
    EXPECT_FLOAT_EQ(sign->spriteRenderer->color.a, 0);
    WalkTo(5);
    StepSeconds(0.5f);
    EXPECT_TRUE(sign->inforContainer->activeSelf());
    EXPECT_FLOAT_EQ(sign->spriteRenderer->color.a, sign->oriColor.a);
    ASSERT_NE(sign->currentItemAvailable, nullptr);
    WalkTo(-10);
    StepSeconds(0.5f);
    EXPECT_FALSE(sign->inforContainer->activeSelf());
    EXPECT_FLOAT_EQ(sign->spriteRenderer->color.a, 0);
    // Taken, the darts come back at the next check.
    GlobalValue::SetBullets(0);
    const Vector3 at = sign->currentItemAvailable->transform().position();
    hero->transform()->SetPosition({at.x, 0, 0});
    ASSERT_GT(StepUntil([&] { return GlobalValue::Bullets() > 0; }, 2 * kSecond), 0);
    WalkTo(-10);
    EXPECT_GT(StepUntil([&] { return sign->currentItemAvailable != nullptr; },
                        static_cast<int>(sign->spawnDelay * kSecond) + 2),
              0);
}

// A tutorial flag stops the game until its panel is closed, and only once.
TEST_F(DialogTest, ATutorialFlagStopsTheGameOnceUntilClosed) {
    SetUpLevel(-10);
    ASSERT_NE(PlaceShippedTemplate("templates/level/TutorialFlag", {5, 0}), nullptr);
    WalkTo(5);
    engine.Step();
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_NE(Tutorial::Instance, nullptr);
    EXPECT_TRUE(Tutorial::Instance->Panel->activeSelf());
    Tutorial::Instance->Close();
    EXPECT_EQ(Time::timeScale(), 1);
    WalkTo(-10);
    WalkTo(5);
    engine.Step();
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace df::test
