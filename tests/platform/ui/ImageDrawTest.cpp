/*
 * Checks the draw list that the UI builds from images, sprites, text and sliders, without
 * rendering anything. Partly filled images come out as triangles, which are judged by their total
 * area and centre of mass, so the tests hold for whatever way the shape is cut up. The other tests
 * set up a small tree, build the list and compare its commands: kind, rect, slicing, mirroring,
 * colour and font size. The slider test reads the fill that the slider drives instead of the list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace df::test {
namespace {

using Kind = ui::UIDrawCommand::Kind;

// Adds up half the absolute cross product of each three vertices, so the winding does not matter,
// but overlapping triangles would count twice. Writing the bound as i + 2 < size keeps an empty
// span from wrapping around below zero. A 50 by 100 strip gives two triangles of 2500, 5000 in
// all.
float Area(std::span<const Vertex> v) {
    float sum = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

// The mean of the triangle centres, each weighted by its area, so the result does not depend on
// how the shape is split. With no area at all it returns a default vector instead of dividing by
// zero.
Vector2 Centroid(std::span<const Vertex> v) {
    Vector2 sum;
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        const float t = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        sum += (a + b + c) / 3 * t;
        area += t;
    }
    return area > 0 ? sum / area : Vector2{};
}

// What origin means depends on the method. Horizontal: 0 is left, 1 is right. Vertical: 0 is
// bottom, 1 is top. Radial: 0 is bottom, 1 is right, 2 is top.
struct FillCase {
    const char* what;
    ui::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    Vector2 centroid;  // in the image's rect: (0, 0) top-left, (200, 100) bottom-right
};

class ImageFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, CoversTheFilledPart) {
    const FillCase& c = GetParam();
    // Placed away from the canvas corner so that a fill which ignored the image's position would
    // fail; the offset is taken off again before the centroid is compared.
    GameObject* o = MakeImage(MakeCanvas(), "Bar", {100, 100, 200, 100});
    auto* image = o->GetComponent<ui::Image>();
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;

    const ui::UIDrawList& list = ui->BuildDrawList();
    // Both assertions guard the lines below, which read command 0 as triangles. A full fill must
    // arrive as triangles here too.
    ASSERT_EQ(list.commands().size(), 1u);
    ASSERT_EQ(list.commands()[0].kind, Kind::Triangles);
    const std::span<const Vertex> v = list.Vertices(list.commands()[0]);
    EXPECT_NEAR(Area(v) / (200 * 100), c.areaFraction, 1e-4) << c.what;
    const Vector2 centroid = Centroid(v) - Vector2(100, 100);
    EXPECT_NEAR(centroid.x, c.centroid.x, 0.05f) << c.what;
    EXPECT_NEAR(centroid.y, c.centroid.y, 0.05f) << c.what;
}

// The eighth from the top is the triangle (100, 50), (100, 0), (200, 0): area 2500 of 20000,
// centre (133.3, 16.7). It ends exactly in the corner, so the sweep follows the proportions of the
// rect and not true degrees. Three quarters clockwise from the bottom leave out the bottom-right;
// the other quarter centres (50, 75), (50, 25) and (150, 25) average to (83.3, 41.7).
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"horizontal from the left",
                 ui::FillMethod::Horizontal,
                 0,
                 true,
                 0.25f,
                 0.25f,
                 {25, 50}},
        FillCase{"horizontal from the right",
                 ui::FillMethod::Horizontal,
                 1,
                 true,
                 0.5f,
                 0.5f,
                 {150, 50}},
        FillCase{
            "vertical from the bottom", ui::FillMethod::Vertical, 0, true, 0.5f, 0.5f, {100, 75}},
        FillCase{"vertical from the top", ui::FillMethod::Vertical, 1, true, 0.2f, 0.2f, {100, 10}},
        FillCase{"radial, an eighth from the top",
                 ui::FillMethod::Radial360,
                 2,
                 true,
                 0.125f,
                 0.125f,
                 {200.0f * 2 / 3, 100.0f / 6}},
        FillCase{"radial, a quarter from the top clockwise",
                 ui::FillMethod::Radial360,
                 2,
                 true,
                 0.25f,
                 0.25f,
                 {150, 25}},
        FillCase{"radial, a quarter from the top anticlockwise",
                 ui::FillMethod::Radial360,
                 2,
                 false,
                 0.25f,
                 0.25f,
                 {50, 25}},
        FillCase{"radial, half from the right",
                 ui::FillMethod::Radial360,
                 1,
                 true,
                 0.5f,
                 0.5f,
                 {100, 75}},
        FillCase{"radial, three quarters from the bottom",
                 ui::FillMethod::Radial360,
                 0,
                 true,
                 0.75f,
                 0.75f,
                 {250.0f / 3, 125.0f / 3}},  // all but the bottom-right quarter
        FillCase{"radial, full", ui::FillMethod::Radial360, 3, false, 1, 1, {100, 50}},
        FillCase{
            "an amount above one is full", ui::FillMethod::Horizontal, 0, true, 7, 1, {100, 50}}));

TEST_F(UiTest, AnEmptyFillDrawsNothingAndAnUnfilledImageIsOneRect) {
    GameObject* canvas = MakeCanvas();
    auto* empty = MakeImage(canvas, "Empty", {0, 0, 10, 10})->GetComponent<ui::Image>();
    empty->fillMethod = ui::FillMethod::Radial360;
    // An amount of zero must add no command at all, which leaves the plain image as command 0.
    empty->fillAmount = 0;
    MakeImage(canvas, "Plain", {5, 6, 7, 8});
    const ui::UIDrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].kind, Kind::Rect);
    EXPECT_EQ(list.commands()[0].rect, Rect(5, 6, 7, 8));
}

TEST_F(UiTest, SpritesNineSliceWhenTheyHaveBordersAndKeepTheirAspectByThePivot) {
    Sprite panel;
    panel.rect = {0, 0, 48, 48};
    // The border is what asks for nine slices; the sprite without one is drawn whole.
    panel.border = {8, 8, 8, 8};
    Sprite wide;
    wide.rect = {0, 0, 64, 32};
    GameObject* canvas = MakeCanvas();
    auto* framed = MakeImage(canvas, "Framed", {0, 0, 300, 200})->GetComponent<ui::Image>();
    framed->sprite = SpriteRef::Of(&panel);
    GameObject* logo = MakeImage(canvas, "Logo", {400, 0, 100, 100});
    // With the pivot at the bottom-left, the position has to move to (400, 100) for the rect to go
    // on covering (400, 0) to (500, 100).
    logo->GetComponent<ui::RectTransform>()->pivot = {0, 1};  // bottom-left
    logo->GetComponent<ui::RectTransform>()->anchoredPosition = {400, 100};
    auto* fitted = logo->GetComponent<ui::Image>();
    fitted->sprite = SpriteRef::Of(&wide);
    fitted->preserveAspect = true;
    // Mirroring about x = 400 moves the rect to 300 to 400. The 64 by 32 sprite then fits the
    // width of 100 with a height of 50, and the pivot at the bottom keeps the lower edge at 100,
    // so the top is at 50.
    logo->transform().SetLocalScale({-1, 1, 1});

    const ui::UIDrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].kind, Kind::Sprite);
    EXPECT_TRUE(list.commands()[0].nineSlice);
    EXPECT_EQ(list.commands()[0].rect, Rect(0, 0, 300, 200));
    EXPECT_FALSE(list.commands()[1].nineSlice);
    EXPECT_TRUE(list.commands()[1].flipX);
    // Mirrored to the left of its pivot, then fitted 2:1 against its bottom edge.
    EXPECT_EQ(list.commands()[1].rect, Rect(300, 50, 100, 50));
}

TEST_F(UiTest, GroupAlphaMultipliesDownTheTreeAndButtonsTintTheirGraphic) {
    GameObject* canvas = MakeCanvas();
    GameObject* outer = MakeRect(canvas, "Outer", {0, 0}, {0, 0}, {400, 400});
    // The two groups multiply to 0.5 * 0.5 = 0.25. The image's own 0.8 makes that 0.2, while the
    // caption keeps 0.25.
    outer->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = MakeRect(outer, "Inner", {0, 0}, {0, 0}, {400, 400});
    inner->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    ui::Button* button = MakeButton(inner, "Button", {0, 0, 100, 100});
    button->GetComponent<ui::Image>()->color = Color(1, 0.5f, 1, 0.8f);
    GameObject* caption = MakeRect(button->gameObject(), "Caption", {0, 0}, {0, 0}, {100, 100});
    auto* text = caption->AddComponent<ui::Text>();
    text->text = "Go";
    // The caption's scale must reach the font: the expected 36 is 1.5 times 24.
    caption->transform().SetLocalScale({1.5f, 1.5f, 1});

    // Builds the list anew on each call, so changes made in between show up. It returns copies,
    // which stay valid after the next build. The count is an expectation because a gtest assertion
    // cannot be used in a function that returns a value.
    auto colours = [&] {
        const ui::UIDrawList& list = ui->BuildDrawList();
        EXPECT_EQ(list.commands().size(), 2u);
        return std::pair{list.commands()[0].color, list.commands()[1]};
    };
    auto [image, label] = colours();
    EXPECT_EQ(image, Color(1, 0.5f, 1, 0.2f));
    EXPECT_EQ(label.color, Color(1, 1, 1, 0.25f));  // the button tints its image only
    EXPECT_EQ(label.fontSize, 36);                  // scaled with its rect

    // Held down and not released, so the pressed tint is on: 0.78 times the image's own 1, 0.5 and
    // 1 gives 0.78, 0.39 and 0.78. The alpha stays at 0.2.
    input->PointerDown(1, {50, 50});
    engine.Step();
    EXPECT_EQ(colours().first, Color(0.78f, 0.39f, 0.78f, 0.2f));
    // Turning off the group around the button halves the alpha, from 0.2 to 0.1, although the
    // button's own flag is untouched.
    inner->GetComponent<ui::CanvasGroup>()->interactable = false;
    EXPECT_EQ(colours().first, Color(0.78f, 0.39f, 0.78f, 0.1f));
}

TEST_F(UiTest, ASliderShowsItsValueThroughItsFill) {
    GameObject* canvas = MakeCanvas();
    auto* radial = MakeImage(canvas, "Timer", {0, 0, 50, 50})->GetComponent<ui::Image>();
    // Having a fill method decides how the slider shows its value: this image gets a new
    // fillAmount, while the bar, which has none, has its right anchor moved.
    radial->fillMethod = ui::FillMethod::Radial360;
    GameObject* bar = MakeImage(canvas, "Bar", {0, 100, 200, 20});
    auto* barRect = bar->GetComponent<ui::RectTransform>();
    barRect->anchorMin = {0, 0};

    auto* timer = canvas->AddComponent<ui::Slider>();
    timer->fill = radial;
    // The range is set ahead of the value, which is measured against it: 2.25 of 0 to 3 is 0.75,
    // and -1 is held at 0.
    timer->SetRange(0, 3);
    timer->SetValue(2.25f);
    EXPECT_FLOAT_EQ(radial->fillAmount, 0.75f);
    timer->SetValue(-1);
    EXPECT_EQ(timer->value(), 0);
    EXPECT_EQ(radial->fillAmount, 0);

    auto* loading = canvas->AddComponent<ui::Slider>();
    loading->fill = bar->GetComponent<ui::Image>();
    // Set before the value, so that 4.4 is rounded to 4, and 4 of 0 to 10 puts the right anchor at
    // 0.4.
    loading->wholeNumbers = true;
    loading->SetRange(0, 10);
    loading->SetValue(4.4f);
    EXPECT_EQ(loading->value(), 4);
    EXPECT_FLOAT_EQ(barRect->anchorMax.x, 0.4f);
}

}  // namespace
}  // namespace df::test
