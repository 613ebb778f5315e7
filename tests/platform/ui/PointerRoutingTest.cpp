/*
 * Checks how pointer input becomes enter, down, up, click and exit events on UI objects. The tests
 * queue presses, moves and releases on input, and engine.Step then delivers them, so expectations
 * follow a step. Pointer 0 acts as the mouse and goes on hovering between presses, while the other
 * ids are fingers that count only as long as they touch. Counter tallies the events of one button,
 * and Heard() lists what the PointerLog components received, in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "UiTestSupport.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace df::test {
namespace {

using ::testing::ElementsAre;

// Counts a button's clicks, presses and releases.
struct Counter {
    int clicks = 0;
    int presses = 0;
    int releases = 0;
    // The listeners keep this, so a Counter must stay where it is, neither copied nor moved, for
    // as long as its button can still fire.
    explicit Counter(ui::Button* b) {
        b->onClick.AddListener([this] { ++clicks; });
        b->onPointerDown.AddListener([this] { ++presses; });
        b->onPointerUp.AddListener([this] { ++releases; });
    }
};

TEST_F(UiTest, TwoFingersHoldTwoButtonsAtOnce) {
    GameObject* canvas = MakeCanvas();
    ui::Button* left = MakeButton(canvas, "Left", {0, 500, 200, 200});
    ui::Button* jump = MakeButton(canvas, "Jump", {1080, 500, 200, 200});
    std::vector<std::string> log;
    for (ui::Button* b : {left, jump}) {
        const std::string n = b->gameObject()->name();
        // n is captured by value because it ends with each turn of the loop, while log outlives
        // the listeners' use and is shared by reference.
        b->onPointerDown.AddListener([&log, n](const ui::PointerEventData& d) {
            log.push_back(n + " press #" + std::to_string(d.pointerId));
        });
        b->onPointerUp.AddListener([&log, n](const ui::PointerEventData& d) {
            log.push_back(n + " release #" + std::to_string(d.pointerId));
        });
    }

    // Both presses are queued before a single step, so two pointers are handled in one frame, each
    // by its own id.
    input->PointerDown(1, {100, 600});
    input->PointerDown(2, {1180, 600});
    engine.Step();
    EXPECT_TRUE(left->IsHeldBy(1));
    EXPECT_TRUE(jump->IsHeldBy(2));
    // Far outside the left button, which ends at x = 200. The hold belongs to the pointer that
    // pressed, so the later release still goes to that button.
    input->PointerMove(1, {640, 300});  // sliding off does not let go
    engine.Step();
    EXPECT_TRUE(left->isPressed());
    input->PointerUp(1);
    engine.Step();
    EXPECT_FALSE(left->isPressed());
    EXPECT_TRUE(jump->isPressed());
    input->PointerUp(2);
    engine.Step();
    EXPECT_THAT(
        log, ElementsAre("Left press #1", "Jump press #2", "Left release #1", "Jump release #2"));
}

TEST_F(UiTest, AHoldTakenBeforeTheButtonTurnedInertStillEnds) {
    ui::Button* b = MakeButton(MakeCanvas(), "Move", {0, 0, 100, 100});
    Counter count(b);
    input->PointerDown(1, {50, 50});
    engine.Step();
    // Switched off between press and release. The release must still arrive, or the button would
    // stay held, but it no longer counts as a click.
    b->interactable = false;
    input->PointerUp(1);
    engine.Step();
    EXPECT_EQ(count.presses, 1);
    EXPECT_EQ(count.releases, 1);
    EXPECT_EQ(count.clicks, 0);
    Tap({50, 50}, 1);  // an inert button takes no new press
    EXPECT_EQ(count.presses, 1);
}

// through is an optional stop with a frame of its own between press and release. releasesA counts
// the releases A hears, which go to the button that was pressed and not to the one under the
// pointer.
struct ClickCase {
    const char* what;
    Vector2 down;
    std::optional<Vector2> through;
    Vector2 up;
    int clicksA, clicksB, releasesA;
};

class ClickTest : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

// The centres of A, which covers 100 to 200, and of B, which covers 300 to 400 across, and a point
// clear of both.
constexpr Vector2 kOnA{150, 150};
constexpr Vector2 kOnB{350, 150};
constexpr Vector2 kOnNothing{600, 600};

TEST_P(ClickTest, ClicksOnlyWhenPressAndReleaseLandOnOneButton) {
    const ClickCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    Counter a(MakeButton(canvas, "A", {100, 100, 100, 100}));
    Counter b(MakeButton(canvas, "B", {300, 100, 100, 100}));
    input->PointerDown(0, c.down);
    // A step after each action puts press, move and release in separate frames.
    engine.Step();
    if (c.through) {
        input->PointerMove(0, *c.through);
        engine.Step();
    }
    input->PointerUp(0, c.up);
    engine.Step();
    EXPECT_EQ(a.clicks, c.clicksA) << c.what;
    EXPECT_EQ(b.clicks, c.clicksB) << c.what;
    EXPECT_EQ(a.releases, c.releasesA) << c.what;
}

// Only the two ends of the path decide: leaving A and coming back is a click, while ending on B
// clicks neither. From A to B the release is still A's.
INSTANTIATE_TEST_SUITE_P(
    Paths, ClickTest,
    ::testing::Values(ClickCase{"on A", kOnA, std::nullopt, kOnA, 1, 0, 1},
                      ClickCase{"from A to B", kOnA, std::nullopt, kOnB, 0, 0, 1},
                      ClickCase{"from B to A", kOnB, std::nullopt, kOnA, 0, 0, 0},
                      ClickCase{"from nothing to A", kOnNothing, std::nullopt, kOnA, 0, 0, 0},
                      ClickCase{"off A and back", kOnA, kOnNothing, kOnA, 1, 0, 1},
                      ClickCase{"from A to nothing", kOnA, std::nullopt, kOnNothing, 0, 0, 1}));

TEST_F(UiTest, AScriptedClickInOneFrameClicks) {
    Counter a(MakeButton(MakeCanvas(), "A", {100, 100, 100, 100}));
    input->PointerDown(0, kOnA);
    // Queued in the same frame as the press; one step must deliver both, in order, for the click
    // to happen.
    input->PointerUp(0, kOnA);
    engine.Step();
    EXPECT_EQ(a.clicks, 1);
}

TEST_F(UiTest, HoverFollowsTheMouseAndAFingerWhileItTouches) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeImage(canvas, "Panel", {0, 0, 400, 400});
    panel->AddComponent<PointerLog>();
    MakeImage(panel, "Item", {100, 100, 100, 100})->AddComponent<PointerLog>();

    // Moving onto Item gives no Panel.exit, because the panel is its parent and stays hovered
    // along with it. Only the last point, outside both, ends the panel's hover.
    for (Vector2 p : {Vector2(50, 50), Vector2(150, 150), Vector2(50, 50), Vector2(600, 600)}) {
        input->PointerMove(0, p);
        engine.Step();
    }
    EXPECT_THAT(Heard(),
                ElementsAre("Panel.enter#0", "Item.enter#0", "Item.exit#0", "Panel.exit#0"));

    Heard().clear();
    // Appears under the mouse, which still rests at (600, 600), so a step without any movement has
    // to notice it.
    MakeImage(canvas, "Popup", {550, 550, 100, 100})->AddComponent<PointerLog>();
    engine.Step();  // the mouse has not moved, the UI has
    EXPECT_THAT(Heard(), ElementsAre("Popup.enter#0"));

    Heard().clear();
    // A finger enters the innermost object first, then its parent, and lifting it ends both
    // hovers. Popup hears no exit, since the mouse is a separate pointer and has not moved.
    Tap({150, 150}, 1);
    EXPECT_THAT(Heard(), ElementsAre("Item.enter#1", "Panel.enter#1", "Item.down#1", "Item.up#1",
                                     "Item.click#1", "Item.exit#1", "Panel.exit#1"));
}

TEST_F(UiTest, APressOnAnObjectWithoutHandlersGoesToTheNearestAncestorWithThem) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeImage(canvas, "Panel", {0, 0, 400, 400});
    auto* log = panel->AddComponent<PointerLog>();
    // It has an image that catches the pointer but nothing that handles events, so they climb to
    // the panel.
    MakeImage(panel, "Decoration", {100, 100, 100, 100});
    Tap({123, 145}, 2);
    EXPECT_THAT(Heard(), ElementsAre("Panel.enter#2", "Panel.down#2", "Panel.up#2", "Panel.click#2",
                                     "Panel.exit#2"));
    EXPECT_EQ(log->lastPosition, Vector2(123, 145));
}

struct GroupCase {
    const char* what;
    bool blocksRaycasts;
    bool interactable;
    int overClicks, underClicks;
};

class CanvasGroupTest : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupTest, DecidesWhetherTheButtonsInsideTakeTaps) {
    const GroupCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    // Made before the group and so beneath it. Both buttons cover (100, 100), which makes the tap
    // a choice between them.
    Counter under(MakeButton(canvas, "Under", {0, 0, 200, 200}));
    GameObject* group = MakeRect(canvas, "Group", {0, 0}, {0, 0}, {400, 400});
    auto* g = group->AddComponent<ui::CanvasGroup>();
    g->blocksRaycasts = c.blocksRaycasts;
    g->interactable = c.interactable;
    // A plain object between the group and the button, so the group's settings have to pass
    // through more than one level.
    GameObject* frame = MakeRect(group, "Frame", {0, 0}, {0, 0}, {400, 400});
    ui::Button* overButton = MakeButton(frame, "Over", {0, 0, 200, 200});
    Counter over(overButton);
    Tap({100, 100});
    EXPECT_EQ(over.clicks, c.overClicks) << c.what;
    EXPECT_EQ(under.clicks, c.underClicks) << c.what;
    // The button's own flag was never changed; the answer must take in the group around it.
    EXPECT_EQ(overButton->IsInteractable(), c.interactable) << c.what;
}

// The last row separates the two settings: an inert button still catches the tap, so neither
// button clicks.
INSTANTIATE_TEST_SUITE_P(Settings, CanvasGroupTest,
                         ::testing::Values(GroupCase{"plain", true, true, 1, 0},
                                           GroupCase{"lets pointers through", false, true, 0, 1},
                                           GroupCase{"inert but in the way", true, false, 0, 0}));

TEST_F(UiTest, TheUiWorksWhileTheGameIsPaused) {
    // Stops game time before anything is set up, so every event below has to arrive with a
    // deltaTime of 0.
    engine.SetTimeScale(0);
    GameObject* canvas = MakeCanvas();
    ui::Button* resume = MakeButton(canvas, "Resume", {100, 100, 100, 100});
    resume->gameObject()->AddComponent<PointerLog>();
    // The click itself starts time again, so a time scale of 1 at the end proves that it got
    // through during the pause.
    resume->onClick.AddListener([] { Time::SetTimeScale(1); });
    input->PointerMove(0, {150, 150});
    engine.Step();
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_THAT(Heard(), ElementsAre("Resume.enter#0"));
    Tap({150, 150});
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace df::test
