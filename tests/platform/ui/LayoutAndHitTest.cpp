/*
 * Checks where rects land on a 1280 by 720 canvas, which object a point hits, and in what order
 * things are drawn. Coordinates start at the top-left, with y growing downwards. The layout tests
 * set anchors, pivot, offset, size and scale on a child of an inset panel and read the resulting
 * rect. The hit tests build one crowded screen and ask for the topmost target at a point. Hits and
 * drawing share one order: canvas order first, then the hierarchy, with later objects above
 * earlier ones.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace df::test {
namespace {

// Anchors are fractions of the parent's rect and the pivot a fraction of the child's own, from (0,
// 0) at the top-left to (1, 1) at the bottom-right. Position and sizeDelta are in the parent's
// units, before its scale; expected is in canvas units, as x, y, width and height.
struct LayoutCase {
    const char* what;
    Vector2 panelScale;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vector2 scale;
    Rect expected;
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectOnTheCanvas) {
    const LayoutCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    // A panel inset 20 units on every side: (20, 20) to (1260, 700).
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetParent(&canvas->transform(), false);
    auto* prt = panel->AddComponent<ui::RectTransform>();
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 1};
    // Between spread anchors sizeDelta is added to the span, so -40 gives 1280 - 40 = 1240 by 720
    // - 40 = 680, centred on the canvas.
    prt->sizeDelta = {-40, -40};
    // The panel scales about its centre (640, 360). At a half it covers (330, 190) to (950, 530),
    // so a child offset of (10, 5) lands at (335, 192.5) and a size of 100 by 50 becomes 50 by 25.
    panel->transform().SetLocalScale({c.panelScale.x, c.panelScale.y, 1});

    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&panel->transform(), false);
    child->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    auto* rt = child->AddComponent<ui::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.sizeDelta;

    // Read with no engine step in between: the rect must follow from the fields as they are now.
    EXPECT_EQ(rt->rect(), c.expected) << c.what;
}

// Bottom-right: the anchor is at (1260, 700), the offset brings the pivot to (1250, 690), and
// taking off 200 by 100 gives (1050, 590). Stretched: the anchors span 1240, less 20 leaves 1220,
// centred on 640 it starts at 30. Mirrored: the pivot stays at x = 30 and the width of 100 runs
// left to -70, with the width itself still positive. A zero scale keeps the pivot point and leaves
// no size.
INSTANTIATE_TEST_SUITE_P(Anchors, RectLayoutTest,
                         ::testing::Values(LayoutCase{"top-left anchor",
                                                      {1, 1},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 5},
                                                      {100, 50},
                                                      {1, 1},
                                                      {30, 25, 100, 50}},
                                           LayoutCase{"bottom-right anchor, offset back in",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-10, -10},
                                                      {200, 100},
                                                      {1, 1},
                                                      {1050, 590, 200, 100}},
                                           LayoutCase{"centred",
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {100, 100},
                                                      {1, 1},
                                                      {590, 310, 100, 100}},
                                           LayoutCase{"stretched along the top",
                                                      {1, 1},
                                                      {0, 0},
                                                      {1, 0},
                                                      {0.5f, 0},
                                                      {0, 10},
                                                      {-20, 40},
                                                      {1, 1},
                                                      {30, 30, 1220, 40}},
                                           LayoutCase{"own scale grows about the pivot",
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {50, 50},
                                                      {2, 2},
                                                      {590, 310, 100, 100}},
                                           LayoutCase{"a scaled parent scales offsets too",
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 5},
                                                      {100, 50},
                                                      {1, 1},
                                                      {335, 192.5f, 50, 25}},
                                           LayoutCase{"a negative scale mirrors about the pivot",
                                                      {1, 1},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 5},
                                                      {100, 50},
                                                      {-1, 1},
                                                      {-70, 25, 100, 50}},
                                           LayoutCase{"a zero scale leaves nothing",
                                                      {1, 1},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 5},
                                                      {100, 50},
                                                      {0, 0},
                                                      {30, 25, 0, 0}}));

TEST_F(UiTest, ARectCanBePlacedAtACanvasPointAndSized) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
    // A scaled parent, so that canvas units and the marker's own units differ and a mix-up of the
    // two would show.
    panel->transform().SetLocalScale({2, 2, 1});
    GameObject* marker = MakeRect(panel, "Marker", {1, 1}, {0, 0}, {10, 10});
    auto* rt = marker->GetComponent<ui::RectTransform>();

    // Takes a canvas point for the pivot, whatever the anchor and the parent's scale are, and
    // canvasPosition reads the same point back.
    rt->SetCanvasPosition({100, 650});
    EXPECT_EQ(rt->canvasPosition(), Vector2(100, 650));
    // The size is in the marker's own units, so 30 by 20 covers 60 by 40 on the canvas. With the
    // pivot at (100, 650), the top-left is (100 - 60, 650 - 40) = (40, 610).
    rt->SetSize({30, 20});
    EXPECT_EQ(rt->size(), Vector2(30, 20));
    // Corner 0 is the top-left and corner 2, diagonally across, the bottom-right.
    Vector2 corners[4];
    rt->GetWorldCorners(corners);
    // Pivot at the bottom-right, doubled by the panel.
    EXPECT_EQ(corners[0], Vector2(40, 610));
    EXPECT_EQ(corners[2], Vector2(100, 650));
}

// One screen, many layers:
//   canvas "Main" (order 0): Panel (inset 20) > Button (30,25 100x50) > Label, Icon;
//   Ghost (not a target), Hidden (inactive), Off (disabled), Passing (group lets pointers
//   through); canvas "Later" (order 0, after Main) > Later; canvas "Top" (order 1, first in the
//   hierarchy) > Top.
class HitTestTest : public UiTest,
                    public ::testing::WithParamInterface<std::pair<Vector2, const char*>> {
  protected:
    // The order of creation is part of the test, since among equals the later object is on top.
    // TopCanvas comes first in the hierarchy and must win by its order of 1; LaterCanvas has the
    // same order as Main and must win by coming after it.
    void SetUp() override {
        GameObject* topCanvas = MakeCanvas("TopCanvas", 1);
        MakeImage(topCanvas, "Top", {1000, 0, 100, 100});
        GameObject* main = MakeCanvas("Main", 0);
        GameObject* panel = GameObject::Create("Panel");
        panel->transform().SetParent(&main->transform(), false);
        auto* prt = panel->AddComponent<ui::RectTransform>();
        prt->anchorMin = {0, 0};
        prt->anchorMax = {1, 1};
        prt->sizeDelta = {-40, -40};
        panel->AddComponent<ui::Image>();
        // Offsets count from the panel's corner at (20, 20), so on the canvas the button covers
        // (50, 45) to (150, 95).
        GameObject* button = MakeImage(panel, "Button", {30, 25, 100, 50});
        // Centred on the button and larger than it, from (0, 20) to (200, 120). This gives points
        // over the label that are inside the button and others that are outside.
        GameObject* label = MakeRect(button, "Label", {0.5f, 0.5f}, {0, 0}, {200, 100});
        label->AddComponent<ui::Text>()->text = "Play";
        // Covers (130, 45) to (150, 65) on the canvas, inside the button, so a child is tried
        // against its own parent.
        MakeImage(button, "Icon", {80, 0, 20, 20});
        // From here the images stand side by side, 100 wide, starting at x = 320 on the canvas.
        // Each is passed over for a different reason, and the panel behind them has to take the
        // hit.
        MakeImage(panel, "Ghost", {300, 0, 100, 100})->GetComponent<ui::Image>()->raycastTarget =
            false;
        MakeImage(panel, "Hidden", {400, 0, 100, 100})->SetActive(false);
        // Only the image component is disabled and its object stays active, unlike Hidden, where
        // the whole object is off.
        MakeImage(panel, "Off", {500, 0, 100, 100})->GetComponent<ui::Image>()->SetEnabled(false);
        GameObject* passing = MakeImage(panel, "Passing", {600, 0, 100, 100});
        passing->AddComponent<ui::CanvasGroup>()->blocksRaycasts = false;
        // Covers (620, 20) to (630, 30), so the point (625, 25) lies on both the group's object
        // and this child. Neither may catch it, which shows that the setting reaches down the
        // tree.
        MakeImage(passing, "PassingChild", {0, 0, 10, 10});
        GameObject* later = MakeCanvas("LaterCanvas", 0);
        MakeImage(later, "Later", {700, 0, 100, 100});
        // Lies above the button but belongs to the canvas of order 1, so canvas order must beat
        // depth in the hierarchy.
        MakeImage(topCanvas, "TopOverButton", {60, 50, 10, 10});
    }
};

TEST_P(HitTestTest, FindsTheTopmostTarget) {
    // Raycast gives null where no target lies, which the comparison turns into "nothing".
    GameObject* hit = ui->Raycast(GetParam().first);
    EXPECT_EQ(hit ? hit->name() : std::string("nothing"), GetParam().second)
        << "at " << GetParam().first.x << ", " << GetParam().first.y;
}

// The left and top edges of a rect belong to it, the right and bottom edges do not: the panel
// catches (20, 20) but not (1260, 700). The point (155, 60) is over the label but 5 units past the
// button's right edge at 150, so the panel gets it.
INSTANTIATE_TEST_SUITE_P(
    Points, HitTestTest,
    ::testing::Values(std::pair{Vector2(5, 5), "nothing"},       // outside the panel
                      std::pair{Vector2(20, 20), "Panel"},       // its top-left corner is in
                      std::pair{Vector2(1260, 700), "nothing"},  // its far corner is out
                      std::pair{Vector2(60, 60), "Button"},
                      std::pair{Vector2(149, 94), "Button"},  // the label does not catch
                      std::pair{Vector2(155, 60), "Panel"},   // label beyond the button
                      std::pair{Vector2(140, 55), "Icon"},    // a child draws over its parent
                      std::pair{Vector2(350, 50), "Panel"},   // not a raycast target
                      std::pair{Vector2(450, 50), "Panel"},   // inactive
                      std::pair{Vector2(550, 50), "Panel"},   // disabled
                      std::pair{Vector2(625, 25), "Panel"},   // group lets pointers through
                      std::pair{Vector2(750, 50), "Later"},   // later canvas of equal order
                      std::pair{Vector2(1050, 50), "Top"},    // higher order, though first
                      std::pair{Vector2(65, 55), "TopOverButton"}));

TEST_F(UiTest, DrawingFollowsCanvasOrderThenTheHierarchy) {
    // Each label shows its own name as text, so the texts in the draw list spell out the order of
    // drawing.
    auto label = [&](GameObject* parent, const char* name) {
        GameObject* o = MakeRect(parent, name, {0, 0}, {0, 0}, {10, 10});
        o->AddComponent<ui::Text>()->text = name;
        return o;
    };
    // The canvases are made in the order 5, -1, 0, so that drawing them in order of creation would
    // fail.
    GameObject* front = MakeCanvas("Front", 5);
    label(front, "front");
    GameObject* back = MakeCanvas("Back", -1);
    GameObject* parent = label(back, "parent");
    label(parent, "child");
    label(back, "sibling");
    GameObject* middle = MakeCanvas("Middle", 0);
    label(middle, "middle");

    std::vector<std::string> order;
    for (const ui::UIDrawCommand& c : ui->BuildDrawList().commands()) {
        // text is a pointer; it can be followed here because labels are the only things that draw.
        order.push_back(*c.text);
    }
    // A parent comes before its children, and a whole subtree before the next sibling, so a child
    // lies over its parent and a later sibling over both.
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child", "sibling", "middle", "front"}));
}

}  // namespace
}  // namespace df::test
