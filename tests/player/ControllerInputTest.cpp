/*
 * Drives a level's touch controls, its pause and restart keys and two small button effects with
 * injected pointers, keys and pad presses, then reads the hero, the menus and the draw list to see
 * what came of them. The level tests begin with Build, which places the floor, the optional hero
 * and map, the manager and the shipped menu and control templates. Each injected press needs an
 * engine step before its effect can be read, and a finger stays down until the same id is lifted.
 * The last tests replace the level with a bare canvas holding one button.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedBuilder.h"
#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "player/ControllerInput.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "ui/BtnPressFX.h"
#include "ui/BtnShowDartHitFX.h"
#include "ui/MenuManager.h"
#include "ui/TouchControlsVisibility.h"
#include "values/DefaultValue.h"
#include "values/DefaultValueKeyboard.h"
#include "values/GlobalValue.h"
#include "values/LevelMapType.h"

namespace df::test {
namespace {

// Separate ids let one finger hold a button while another presses or lifts. The tap finger has its
// own id, so a Tap in the middle of a hold never lifts the held one.
constexpr int kRightFinger = 1;
constexpr int kSecondFinger = 2;
constexpr int kTapFinger = 3;
// Half a second at the 60 frames a second used throughout these tests. It serves both as the wait
// before a measurement and as the length of the measurement itself.
constexpr int kSettle = 30;  // frames for the hero's speed to settle

// The level scene's touch controls and menus over a hero standing on a long floor, with
// pointers and keys injected.
class ControlsTest : public ::testing::Test {
  protected:
    // The store is reached through a shared instance and the run values through static calls, so
    // what an earlier test left there would leak into this one unless both are reset before the
    // level is built.
    void SetUp() override {
        engine.AddSystem(std::make_unique<InputSystem>(InputSettings{}));
        engine.AddSystem(std::make_unique<ui::UISystem>());
        input = engine.GetSystem<InputSystem>();
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
    }
    // A test may have installed a listener that captures its own local vector by reference. That
    // vector is gone once the test body returns, so the listener must go too.
    void TearDown() override {
        Log::SetListener({});
        PersistentStore::Instance().DeleteAll();
    }

    // Builds the level; play begins after the start screen unless `play` is false.
    void Build(std::optional<CONTROLLER> layout = std::nullopt, bool withHero = true,
               bool play = true) {
        TileGround("Floor", -200, 200);
        if (withHero) {
            player = ShippedHero<Player>({0, 0});
        }
        // With no layout given there is no LevelMapType in the scene at all, which is the "noMap"
        // case of LayoutTest.
        if (layout) {
            GameObject::Create("Map")->AddComponent<LevelMapType>()->controllerType = *layout;
        }
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        menus = Place("templates/ui/LevelMenus")->GetComponent<MenuManager>();
        controls = Place("templates/ui/Controls")->GetComponent<ControllerInput>();
        // A fatal assertion leaves only the function it stands in. A caller that must not go on
        // after a failed build has to wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(menus, nullptr);
        ASSERT_NE(controls, nullptr);
        if (play) {
            // Runs 0.1 s, or 6 frames, beyond the start time so that the change to Playing has
            // surely happened. Rounding keeps a float product just under a whole number from
            // losing a frame.
            engine.Run(static_cast<int>(std::lround((MenuManager::kStartTime + 0.1f) * 60)));
            ASSERT_EQ(gm->State(), GameState::Playing);
        } else {
            // One frame only: the tests that pass `play` as false look at the scene without
            // waiting out the start time.
            engine.Step();
        }
    }

    GameObject* Place(const std::string& path) {
        const GameObject* t = Resources::LoadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return engine.Instantiate(*t, Vector3::zero(), Quaternion::identity());
    }

    // A descendant by name, inactive ones included.
    static GameObject* Child(const GameObject* from, const std::string& name) {
        // The walk is not cut short, so the check on `found` is what makes the first match win.
        // Names are unique only within part of the tree: both layouts have a "Jump", so callers
        // narrow the search to one layout first. The result is null when nothing matches.
        GameObject* found = nullptr;
        const_cast<GameObject*>(from)->ForEachInTree([&](GameObject* o) {
            if (!found && o->name() == name) {
                found = o;
            }
        });
        return found;
    }
    // The centre of the rect is used directly as the pointer position, so a press there lands in
    // the middle of the control.
    static Vector2 Centre(const GameObject* o) {
        return o->GetComponent<ui::RectTransform>()->rect().center();
    }
    GameObject* Layout(const char* name) const { return Child(controls->gameObject(), name); }
    Vector2 Platform(const char* button) const { return Centre(Child(Layout("PLATFORM"), button)); }

    void Down(int finger, Vector2 at) {
        input->PointerDown(finger, at);
        engine.Step();
    }
    void Up(int finger) {
        input->PointerUp(finger);
        engine.Step();
    }
    void Tap(Vector2 at) {
        Down(kTapFinger, at);
        Up(kTapFinger);
    }
    // The step between press and release gives the key a frame in which it is down. The step after
    // the release lets the same key count as newly pressed when a test presses it again.
    void PressKey(const char* key) {
        input->Press(key);
        engine.Step();
        input->Release(key);
        engine.Step();
    }
    // How far the hero goes in `frames`.
    float Walked(int frames) {
        // Measuring moves the game on by `frames`, so two calls in a row cover two different
        // stretches of time. The result is signed: a walk to the left gives a negative distance.
        const float x0 = HeroX();
        engine.Run(frames);
        return HeroX() - x0;
    }
    float HeroX() const { return player->transform()->position().x; }

    // The engine takes over the systems handed to it, and the pointers below only refer to things
    // living in it, so the fixture deletes nothing. `player` stays null when Build is told to
    // leave the hero out.
    Engine engine;
    InputSystem* input = nullptr;
    Player* player = nullptr;
    GameManager* gm = nullptr;
    MenuManager* menus = nullptr;
    ControllerInput* controls = nullptr;
};

TEST_F(ControlsTest, OneFingerWalksWhileAnotherJumpsAndLettingGoCutsTheJump) {
    Build();
    const float y0 = player->transform()->position().y;
    // Both pointers go down before the first frame runs, so the walk and the jump start from the
    // same step. Down would put a frame between them.
    input->PointerDown(kRightFinger, Platform("Right"));
    input->PointerDown(kSecondFinger, Platform("Jump"));
    engine.Run(6);
    EXPECT_GT(player->velocity.x, 0);
    // The hero must still be rising faster than the minimum here, or the check after the release
    // would pass without any cut in speed.
    EXPECT_GT(player->velocity.y, player->minJumpVelocity);
    Up(kSecondFinger);
    EXPECT_LE(player->velocity.y, player->minJumpVelocity);
    EXPECT_GT(player->transform()->position().y, y0);
    EXPECT_GT(Walked(kSettle), 1.0f) << "still walking with the jump let go";
    Up(kRightFinger);
    // The speed gets time to die away first, so the measurement sees only whether the hero stands
    // still and not the last of its slide.
    engine.Run(kSettle);
    EXPECT_NEAR(Walked(kSettle), 0, 1e-3f);
}

// The down button only drops: letting go of it must not stop a run held on another button.
TEST_F(ControlsTest, LettingGoOfDownKeepsTheHeldRunGoing) {
    Build();
    Down(kRightFinger, Platform("Right"));
    EXPECT_GT(Walked(kSettle), 1.0f);
    Down(kSecondFinger, Platform("Down"));
    Up(kSecondFinger);
    // The flag shows that the controls still count the button as held, and the distance below
    // shows that the hero still obeys it.
    EXPECT_TRUE(controls->isMovingRight);
    EXPECT_GT(Walked(kSettle), 1.0f) << "the run stopped when Down was let go";
}

// Picks which of the two held fingers is lifted; the other stays down. `what` becomes the end of
// the test's name, so it must be unique in its list and made of letters, digits or underscores.
struct ReleaseCase {
    const char* what;
    int finger;
};
class BothDirectionsTest : public ControlsTest,
                           public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(BothDirectionsTest, RightWinsWhileBothAreHeldAndLettingGoOfEitherStops) {
    Build();
    Down(kRightFinger, Platform("Right"));
    Down(kSecondFinger, Platform("Left"));
    EXPECT_GT(Walked(kSettle), 1.0f);
    EXPECT_TRUE(player->isFacingRight);
    Up(GetParam().finger);
    engine.Run(kSettle);
    // The remaining finger still rests on its button, yet the hero stops: lifting one direction
    // clears both flags, and the other is not taken up again without a new press.
    EXPECT_NEAR(Walked(kSettle), 0, 1e-3f);
    EXPECT_FALSE(controls->isMovingLeft);
    EXPECT_FALSE(controls->isMovingRight);
}
INSTANTIATE_TEST_SUITE_P(Release, BothDirectionsTest,
                         ::testing::Values(ReleaseCase{"right", kRightFinger},
                                           ReleaseCase{"left", kSecondFinger}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

struct PauseCase {
    const char* what;
    bool byKey;  // else by the display's pause button and the panel's resume button
};
class HeldThroughPauseTest : public ControlsTest,
                             public ::testing::WithParamInterface<PauseCase> {};

TEST_P(HeldThroughPauseTest, AFingerHeldThroughAPauseDoesNotWalkAfterIt) {
    // No DefaultValue is created, so the pause key comes from this fallback binding. The first
    // case of PauseKeyTest covers that rule by itself.
    GameObject::Create("Keys")->AddComponent<DefaultValueKeyboard>()->keyPause = {"Escape"};
    Build();
    Down(kRightFinger, Platform("Right"));
    EXPECT_GT(Walked(kSettle), 1.0f);
    if (GetParam().byKey) {
        PressKey("Escape");
    } else {
        // The tap uses its own finger, so the one on Right stays down through the pause and the
        // resume.
        Tap(Centre(Child(menus->GUI, "Pause")));
    }
    ASSERT_EQ(Time::timeScale(), 0);
    // Frames go on running at time scale 0. The tolerance is tighter than elsewhere because the
    // hero must be frozen, not merely slowing down.
    EXPECT_NEAR(Walked(kSettle), 0, 1e-6f);
    if (GetParam().byKey) {
        PressKey("Escape");
    } else {
        Tap(Centre(Child(menus->GamePause, "Resume")));
    }
    ASSERT_EQ(Time::timeScale(), 1);
    engine.Run(kSettle);
    EXPECT_NEAR(Walked(kSettle), 0, 1e-3f) << "the finger never let go, yet the hero stands";
    // The finger is still down from before the pause, so it has to be lifted before it can make a
    // new press.
    Up(kRightFinger);
    Down(kRightFinger, Platform("Right"));
    EXPECT_GT(Walked(kSettle), 1.0f) << "a new press walks again";
}
INSTANTIATE_TEST_SUITE_P(Pause, HeldThroughPauseTest,
                         ::testing::Values(PauseCase{"key", true}, PauseCase{"buttons", false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

struct StateCase {
    const char* what;
    GameState state;
};
class DroppedOutsidePlayTest : public ControlsTest,
                               public ::testing::WithParamInterface<StateCase> {};

TEST_P(DroppedOutsidePlayTest, APressOutsidePlayIsDroppedAndStaysDropped) {
    Build();
    // Build has already reached Playing, so the state is forced here and put back below while both
    // fingers stay down. Whatever moves the hero after that could only come from the old presses.
    gm->SetState(GetParam().state);
    Down(kRightFinger, Platform("Right"));
    Down(kSecondFinger, Platform("Jump"));
    EXPECT_FALSE(controls->isMovingRight);
    // A standing hero may have a vertical speed of zero or slightly below, so only a positive
    // value would mean a jump.
    EXPECT_LE(player->velocity.y, 0);
    gm->SetState(GameState::Playing);
    EXPECT_NEAR(Walked(kSettle), 0, 1e-3f) << "the press was dropped, so holding does not count";
}
INSTANTIATE_TEST_SUITE_P(States, DroppedOutsidePlayTest,
                         ::testing::Values(StateCase{"menu", GameState::Menu},
                                           StateCase{"dead", GameState::Dead},
                                           StateCase{"finish", GameState::Finish},
                                           StateCase{"waiting", GameState::Waiting}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

// A null key means the component is not created at all, which differs from one with another key
// bound. With "P" on the menus and "Escape" on the fallback, P pauses and Escape leaves the time
// scale alone: the fallback counts only when the menus have no binding of their own.
struct PauseKeyCase {
    const char* what;
    const char* menusKey;     // the menus' DefaultValue binding, or none
    const char* fallbackKey;  // the level scene's DefaultValueKeyboard binding, or none
    const char* pressed;
    bool pauses;
};
class PauseKeyTest : public ControlsTest, public ::testing::WithParamInterface<PauseKeyCase> {};

TEST_P(PauseKeyTest, ThePauseKeyComesFromTheMenusBindingsFirst) {
    const PauseKeyCase& c = GetParam();
    // Both binding objects are made before Build, so they are already in the scene when the menus
    // are placed.
    if (c.menusKey) {
        GameObject::Create("DefaultValue")->AddComponent<DefaultValue>()->keyPause = {c.menusKey};
    }
    if (c.fallbackKey) {
        GameObject::Create("Keys")->AddComponent<DefaultValueKeyboard>()->keyPause = {
            c.fallbackKey};
    }
    Build();
    PressKey(c.pressed);
    // Comparing with `pauses` lets one line cover both outcomes: the clock must stop and the panel
    // must open together, or neither may happen.
    EXPECT_EQ(Time::timeScale() == 0, c.pauses);
    EXPECT_EQ(menus->GamePause->activeSelf(), c.pauses);
    if (c.pauses) {
        PressKey(c.pressed);
        EXPECT_EQ(Time::timeScale(), 1) << "the key works while paused";
    }
}
INSTANTIATE_TEST_SUITE_P(
    Keys, PauseKeyTest,
    ::testing::Values(PauseKeyCase{"fallback", nullptr, "Escape", "Escape", true},
                      PauseKeyCase{"menusKey", "P", "Escape", "P", true},
                      PauseKeyCase{"fallbackIgnoredWithMenus", "P", "Escape", "Escape", false},
                      PauseKeyCase{"unbound", nullptr, nullptr, "Escape", false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

struct RestartCase {
    const char* what;
    bool ctrl;
    bool restarts;
};
class RestartKeyTest : public ControlsTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartKeyTest, LeftCtrlWithRRestartsTheLevel) {
    Build();
    // Ctrl goes down before R and both are seen by the same step, so the combination is complete
    // in the first frame that could react to it. The loading panel is the visible sign of a
    // restart.
    if (GetParam().ctrl) {
        input->Press("Left Ctrl");
    }
    input->Press("R");
    engine.Step();
    EXPECT_EQ(menus->Loading->activeSelf(), GetParam().restarts);
}
INSTANTIATE_TEST_SUITE_P(Keys, RestartKeyTest,
                         ::testing::Values(RestartCase{"ctrlR", true, true},
                                           RestartCase{"rAlone", false, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

// An empty `type` builds a level without a map component, and the PLATFORM layout is then
// expected, just as if it had been asked for.
struct LayoutCase {
    const char* what;
    std::optional<CONTROLLER> type;
    bool platform;
};
class LayoutTest : public ControlsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, TheLevelsControllerTypePicksOneLayout) {
    Build(GetParam().type, true, false);
    // The two checks are opposites, so a scene showing both layouts, or neither, fails as well as
    // one showing the wrong layout.
    EXPECT_EQ(Layout("PLATFORM")->activeSelf(), GetParam().platform);
    EXPECT_EQ(Layout("RUNNER")->activeSelf(), !GetParam().platform);
}
INSTANTIATE_TEST_SUITE_P(Maps, LayoutTest,
                         ::testing::Values(LayoutCase{"platform", CONTROLLER::PLATFORM, true},
                                           LayoutCase{"runner", CONTROLLER::RUNNER, false},
                                           LayoutCase{"noMap", std::nullopt, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST_F(ControlsTest, TheRunnerLayoutJumps) {
    Build(CONTROLLER::RUNNER);
    // Platform() would give the place of the other layout's button, so the point is taken from the
    // runner's own "Jump".
    Down(kSecondFinger, Centre(Child(Layout("RUNNER"), "Jump")));
    EXPECT_GT(player->velocity.y, 0);
}

TEST_F(ControlsTest, ControlsHiddenByADialogDoNotWalkOnWhenShownAgain) {
    Build();
    Down(kRightFinger, Platform("Right"));
    // The controls are hidden and shown again with no frame in between and the finger never
    // lifted, so the press has to be forgotten because of the hiding itself.
    menus->TurnController(false);
    EXPECT_FALSE(controls->gameObject()->activeSelf());
    menus->TurnController(true);
    engine.Run(kSettle);
    EXPECT_NEAR(Walked(kSettle), 0, 1e-3f);
}

// A finger on a shipped control presses it in; lifting it lets it back out.
TEST_F(ControlsTest, AFingerOnAControlPressesItIn) {
    Build();
    const GameObject* jump = Child(Layout("PLATFORM"), "Jump");
    const GameObject* fire = Child(Layout("PLATFORM"), "Fire");
    Down(kSecondFinger, Platform("Jump"));
    // The look changes over several frames, so the test waits and then asks only for a clear
    // shrink below 0.95. The untouched Fire button must stay at exactly 1, which shows that the
    // scale belongs to the pressed button alone.
    engine.Run(10);
    EXPECT_LT(jump->transform().localScale().x, 0.95f);
    EXPECT_FLOAT_EQ(fire->transform().localScale().x, 1);
    Up(kSecondFinger);
    engine.Run(10);
    EXPECT_FLOAT_EQ(jump->transform().localScale().x, 1);
}

TEST_F(ControlsTest, ASignTakesTheJumpButtonAwayAndGivesItBack) {
    Build();
    // The point is read while the button is still there, so both presses land on the same spot and
    // only TurnJump makes the difference.
    const Vector2 jump = Platform("Jump");
    controls->TurnJump(false);
    Down(kSecondFinger, jump);
    EXPECT_LE(player->velocity.y, 0);
    Up(kSecondFinger);
    controls->TurnJump(true);
    Down(kSecondFinger, jump);
    EXPECT_GT(player->velocity.y, 0);
}

TEST_F(ControlsTest, WithoutAHeroTheErrorIsLoggedAndButtonsDoNothing) {
    std::vector<std::string> errors;
    // The listener has to be in place before Build, because the error is logged while the level is
    // being set up.
    Log::SetListener([&](Log::Level level, std::string_view m) {
        if (level == Log::Level::Error) {
            errors.emplace_back(m);
        }
    });
    Build(std::nullopt, false);
    // Comparing the whole list also fails on a second error or on the same one repeated.
    EXPECT_EQ(errors, std::vector<std::string>{"There are no Player character on scene"});
    // These presses carry no checks of their own; the test passes if the handlers get through them
    // with no hero to act on.
    Down(kRightFinger, Platform("Right"));
    Up(kRightFinger);
    Tap(Platform("Jump"));
    Tap(Platform("Fire"));
}

// Whether a control is drawn where the player can see it: the UI draws it over its own rect
// with some opacity.
bool SeenOnScreen(const GameObject* control) {
    // An active flag would not do here, since controls can be invisible and still take clicks. The
    // draw list is searched for a command whose centre and size both lie within one unit of the
    // control's rect, whichever object issued it. A command with an alpha of 0.005 counts as
    // unseen.
    const Rect r = control->GetComponent<ui::RectTransform>()->rect();
    for (const ui::UIDrawCommand& c : ui::UISystem::Get()->BuildDrawList().commands()) {
        if (c.color.a > 0.01f && (c.rect.center() - r.center()).magnitude() < 1.0f &&
            (c.rect.size() - r.size()).magnitude() < 1.0f) {
            return true;
        }
    }
    return false;
}

class TouchControlsShownTest : public ControlsTest {
  protected:
    void BuildInAWindow() {
        Build();
        visibility = controls->GetComponent<TouchControlsVisibility>();
        ASSERT_NE(visibility, nullptr) << "the shipped controls carry no visibility switch";
        // Switches the controls to appearing only when wanted, and the step after it lets them
        // take on the hidden look before a test reads the draw list.
        visibility->SetOnDemand(true);
        engine.Step();
    }
    GameObject* Jump() const { return Child(Layout("PLATFORM"), "Jump"); }
    GameObject* DartCount() const { return Child(Child(Layout("PLATFORM"), "Fire"), "Count"); }

    TouchControlsVisibility* visibility = nullptr;
};

TEST_F(TouchControlsShownTest, AHeadlessRunShowsThemAllTheTimeAsBefore) {
    // On-demand showing is left off, so the kinds of key and pad press that hide the controls in
    // TouchControlsHideTest must change nothing here.
    Build();
    EXPECT_TRUE(SeenOnScreen(Jump()));
    PressKey("Right");
    input->SetGamepadControl(0, "a", 1);
    engine.Step();
    EXPECT_TRUE(SeenOnScreen(Jump()));
    EXPECT_TRUE(SeenOnScreen(DartCount()));
}

TEST_F(TouchControlsShownTest, InAWindowAClickOnAControlShowsThemAndStillWorks) {
    ASSERT_NO_FATAL_FAILURE(BuildInAWindow());
    EXPECT_FALSE(SeenOnScreen(Jump()));
    EXPECT_FALSE(SeenOnScreen(DartCount()));
    // A click on the open level is not a wish for touch buttons.
    input->PointerDown(0, {640, 300});
    engine.Step();
    input->PointerUp(0);
    engine.Step();
    EXPECT_FALSE(SeenOnScreen(Jump()));
    // Pointer 0 acts as the mouse. Its click on the open level showed nothing, while a Tap by
    // another finger at the same point does show the controls in TouchControlsHideTest. The click
    // here must hit a button that is not drawn yet, and that first click must already jump.
    input->PointerDown(0, Centre(Jump()));
    engine.Run(3);
    EXPECT_GT(player->velocity.y, 0) << "the hidden button did not jump";
    EXPECT_TRUE(SeenOnScreen(Jump()));
    EXPECT_TRUE(SeenOnScreen(DartCount()));
}

struct HideAgainCase {
    const char* what;
    bool byPad;
};
class TouchControlsHideTest : public TouchControlsShownTest,
                              public ::testing::WithParamInterface<HideAgainCase> {};

TEST_P(TouchControlsHideTest, AFingerAnywhereShowsThemAndTheNextKeyOrPadPressHidesThem) {
    ASSERT_NO_FATAL_FAILURE(BuildInAWindow());
    Tap({640, 300});
    EXPECT_TRUE(SeenOnScreen(Jump()));
    if (GetParam().byPad) {
        // The pad button is never released, so the second tap below has to bring the controls back
        // even while it is held.
        input->SetGamepadControl(0, "a", 1);
        engine.Step();
    } else {
        PressKey("Left");
    }
    EXPECT_FALSE(SeenOnScreen(Jump()));
    Tap({100, 100});
    EXPECT_TRUE(SeenOnScreen(Jump()));
}
INSTANTIATE_TEST_SUITE_P(Devices, TouchControlsHideTest,
                         ::testing::Values(HideAgainCase{"keyboard", false},
                                           HideAgainCase{"gamepad", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

// The finish panel stands alone: not even the dart counter stays over it.
TEST_F(TouchControlsShownTest, NothingOfThemIsLeftOverTheFinishPanel) {
    // Plain Build keeps the controls shown all the time, so if they are gone below, the finish
    // took them away and not the on-demand switch.
    Build();
    gm->GameFinish(0);
    engine.Run(static_cast<int>(std::lround((MenuManager::kFinishTime + 1) * 60)));
    ASSERT_TRUE(menus->GameFinish->activeInHierarchy());
    EXPECT_FALSE(SeenOnScreen(Jump()));
    EXPECT_FALSE(SeenOnScreen(DartCount()));
    // Being invisible is not enough: the button must not catch a tap meant for the panel either.
    EXPECT_NE(ui::UISystem::Get()->Raycast(Centre(Jump())), Jump());
}

// The same 6 darts are red with a limit of 6 and white with a limit of 10, so the colour must
// follow the limit and not a fixed count.
struct CounterCase {
    int limit;
    int bullets;
    bool red;
};
class DartCounterTest : public ControlsTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(DartCounterTest, TheCounterIsRedExactlyAtFullStock) {
    Build(std::nullopt, true, false);
    GlobalValue::normalBulletLimited = GetParam().limit;
    GlobalValue::SetBullets(GetParam().bullets);
    engine.Step();
    const auto* count = Child(Child(Layout("PLATFORM"), "Fire"), "Count")->GetComponent<ui::Text>();
    EXPECT_EQ(count->text, std::to_string(GetParam().bullets));
    // Two checks are needed so that the text is exactly red or exactly white; a third colour would
    // fail one of them.
    EXPECT_EQ(count->color == Color(1, 0, 0, 1), GetParam().red);
    EXPECT_EQ(count->color == Color::white(), !GetParam().red);
}
INSTANTIATE_TEST_SUITE_P(Stock, DartCounterTest,
                         ::testing::Values(CounterCase{6, 5, false}, CounterCase{6, 6, true},
                                           CounterCase{10, 6, false}, CounterCase{6, 0, false}));

// ---- the small button components, on a bare canvas ----

// Counts the "Play" messages its object receives.
class PlayCounter : public Component {
  public:
    int plays = 0;
    void Play() { ++plays; }
    // Registering the method by name lets a sender that holds only the GameObject, as
    // BtnShowDartHitFX does here, reach it without knowing this type.
    static void Reflect(Reflector<PlayCounter>& r) { r.Operation("Play", &PlayCounter::Play); }
};

class ButtonFxTest : public ::testing::Test {
  protected:
    // Inside the button, which spans 100 to 200 on both axes, but away from its centre at (150,
    // 150). An effect placed at the centre instead of under the finger is therefore caught.
    static constexpr Vector2 kTap{150, 120};

    ButtonFxTest() {
        engine.AddSystem(std::make_unique<InputSystem>(InputSettings{}));
        engine.AddSystem(std::make_unique<ui::UISystem>());
        input = engine.GetSystem<InputSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        button = GameObject::Create("Button");
        button->transform().SetParent(&canvas->transform(), false);
        auto* rt = button->AddComponent<ui::RectTransform>();
        // With anchors and pivot all at zero, the anchored position is the button's lower left
        // corner, measured from that of the canvas.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {100, 100};
        rt->sizeDelta = {100, 100};
        button->AddComponent<ui::Image>();
        button->AddComponent<ui::Button>();
    }

    void Tap(Vector2 at) {
        input->PointerDown(kTapFinger, at);
        engine.Step();
        input->PointerUp(kTapFinger);
        engine.Step();
    }
    void RunSeconds(float s) { engine.Run(static_cast<int>(std::lround(s * 60))); }

    Engine engine;
    InputSystem* input = nullptr;
    GameObject* button = nullptr;
};

class DartHitTest : public ButtonFxTest {
  protected:
    DartHitTest() {
        spark = GameObject::Create("Spark");
        spark->AddComponent<ui::RectTransform>()->sizeDelta = {10, 10};
        // The spark stays inactive and serves as the pattern; the tests look for the one that is
        // shown among the button's children.
        spark->SetActive(false);
        target = GameObject::Create("Target")->AddComponent<PlayCounter>();
        fx = button->AddComponent<BtnShowDartHitFX>();
        fx->dartFX = spark;
        fx->targetScript = target->gameObject();
        engine.Step();
    }
    GameObject* spark = nullptr;
    PlayCounter* target = nullptr;
    BtnShowDartHitFX* fx = nullptr;
};

TEST_F(DartHitTest, ATapShowsTheEffectWhereItLandedAndCallsTheTargetAMomentLater) {
    Tap(kTap);
    ASSERT_EQ(button->transform().childCount(), 1);
    const GameObject* shown = button->transform().GetChild(0)->gameObject();
    EXPECT_EQ(shown->GetComponent<ui::RectTransform>()->canvasPosition(), kTap);
    // Stops 0.1 s short of the delay, where nothing may have been called. The next 0.15 s then
    // ends 0.05 s past it, leaving a few frames of slack on both sides.
    RunSeconds(fx->timeCallFunction - 0.1f);
    EXPECT_EQ(target->plays, 0);
    RunSeconds(0.15f);
    EXPECT_EQ(target->plays, 1);
}

TEST_F(DartHitTest, ASecondTapRestartsTheWaitForOneCall) {
    Tap(kTap);
    RunSeconds(0.15f);
    Tap(kTap);
    // This point is 0.05 s short of the delay counted from the second tap but 0.1 s past it
    // counted from the first, so a wait that had not been restarted would already have called.
    RunSeconds(fx->timeCallFunction - 0.05f);
    EXPECT_EQ(target->plays, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(target->plays, 1);
    // A further second shows that the first tap's call was replaced and not merely put off.
    RunSeconds(1);
    EXPECT_EQ(target->plays, 1);
}

TEST_F(DartHitTest, HidingTheButtonCancelsThePendingCall) {
    Tap(kTap);
    button->SetActive(false);
    RunSeconds(1);
    EXPECT_EQ(target->plays, 0);
}

TEST_F(ButtonFxTest, AFingerOnTheButtonHoldsThePressedLook) {
    std::vector<std::string> errors;
    // The smallest controller that will do: one bool parameter and one looping state whose clip
    // has no tracks. Nothing is animated, so the test reads only the parameter.
    const nlohmann::json doc = {
        {"parameters", {{{"name", "holding"}, {"type", "bool"}}}},
        {"clips", {{"idle", {{"length", 0.1}, {"tracks", nlohmann::json::array()}}}}},
        {"states", {{{"name", "Idle"}, {"clip", "idle"}, {"loop", true}}}},
        {"defaultState", "Idle"}};
    auto controller = AnimatorController::Parse(doc, "press.json", errors, nullptr);
    ASSERT_NE(controller, nullptr) << (errors.empty() ? "" : errors.front());
    auto* anim = button->AddComponent<Animator>();
    anim->SetController(controller);
    button->AddComponent<BtnPressFX>()->btnAnim = anim;
    engine.Step();
    input->PointerDown(kTapFinger, kTap);
    engine.Step();
    EXPECT_TRUE(anim->GetBool(BtnPressFX::kHolding));
    input->PointerUp(kTapFinger);
    engine.Step();
    EXPECT_FALSE(anim->GetBool(BtnPressFX::kHolding));
}

}  // namespace
}  // namespace df::test
