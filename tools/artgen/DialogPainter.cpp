/*
 * Draws the dialog artwork and packs it into one sheet. Build is the entry point: it runs the
 * private builders, which return separate canvases, and adds them to a SheetBuilder with a name
 * and a pivot. The pairs of a mood or a lit state come from one builder with a flag, so their
 * sizes and outlines agree and one can replace the other on screen. Nothing is kept between calls.
 */
#include "DialogPainter.h"

#include "Painter.h"
#include "Palette.h"
#include "Ramp.h"
#include "Shape.h"
#include "SheetBuilder.h"

namespace df::artgen {

namespace {

constexpr int kP = DialogPainter::kPortrait;
const Pivot kCentre{0.5f, 0.5f};
const Pivot kFeet{0.5f, 0.0f};

// A round frame behind each portrait.
void Frame(Canvas& c, Color back) {
    // Has to run before anything else is painted on the canvas, as its fill would cover the face.
    // The disc spans 2 to 62 of the 64 pixels, which leaves a margin for the outline.
    Painter p(c);
    Shape disc(kP, kP);
    disc.Circle(32, 32, 30);
    p.Outline(disc, Palette::Ink());
    p.Fill(disc, back);
}

}  // namespace

Canvas DialogPainter::HeroPortrait(bool smile) {
    Canvas c(kP, kP);
    Frame(c, Color::Rgb(0x7FC8F0));
    Painter p(c);
    Shape face(kP, kP);
    face.Ellipse(32, 36, 17, 18);
    p.Part(face, Palette::Skin(), 2.5f);
    Shape cap(kP, kP);
    // The cap spans y 13 to 31 and covers the top of the face, which starts at y 18. The rectangle
    // reaches x 56, past the ellipse's end at 51, and forms a peak to the right.
    cap.Ellipse(32, 22, 19, 9);
    cap.Rect(32, 22, 24, 5);
    p.Part(cap, Palette::Red(), 2.0f);
    for (float ex : {26.0f, 38.0f}) {
        Shape eye(kP, kP);
        eye.Ellipse(ex, 35, 2.5f, 3.5f);
        p.Fill(eye, Palette::Ink());
    }
    if (smile) {
        // With y growing downwards, the mouth's ends at y 44 lie above its middle at y 47, which
        // turns it up into a smile.
        p.Line({26, 44}, {29, 47}, Palette::Ink());
        p.Line({29, 47}, {35, 47}, Palette::Ink());
        p.Line({35, 47}, {38, 44}, Palette::Ink());
    } else {
        p.Line({27, 46}, {37, 46}, Palette::Ink());
    }
    return c;
}

Canvas DialogPainter::BossPortrait(bool angry) {
    Canvas c(kP, kP);
    Frame(c, Color::Rgb(0x3C5A2E));
    Painter p(c);
    const Ramp bark = Ramp::From(Color::Rgb(0x7A5230), Palette::Ink());
    const Ramp horn = Ramp::From(Color::Rgb(0xE8D8A8), Palette::Ink());
    for (int side = 0; side < 2; ++side) {
        const float bx = side ? 44.0f : 20.0f;
        Shape h(kP, kP);
        // The horns' bases reach down to y 22 while the head starts at y 18, so painting the head
        // afterwards hides where they join. The left horn leans out to x 12 and the right one to x
        // 52.
        h.Polygon({{bx - 5, 22}, {bx + 5, 22}, {bx + (side ? 8.0f : -8.0f), 4}});
        p.Part(h, horn, 2.0f);
    }
    Shape head(kP, kP);
    head.RoundRect(12, 18, 40, 36, 10);
    p.Part(head, bark, 3.0f);
    for (float ex : {24.0f, 40.0f}) {
        Shape eye(kP, kP);
        eye.Rect(ex - 4, 32, 8, 5);
        p.Fill(eye, Color::Rgb(0xFFE24A));
    }
    if (angry) {
        p.Line({18, 27}, {28, 31}, Palette::Ink());
        p.Line({36, 31}, {46, 27}, Palette::Ink());
    }
    p.Line({22, 46}, {42, 46}, Palette::Ink());
    p.Pixel(38, 45, Palette::White());
    p.Pixel(26, 45, Palette::White());
    return c;
}

Canvas DialogPainter::Bubble() {
    Canvas c(48, 48);
    Painter p(c);
    Shape s(48, 48);
    // The corner radius of 12 goes with the Slice of 12 given in Build, which leaves a 24 by 24
    // middle of the 48 pixel square. Change the two together.
    s.RoundRect(1, 1, 46, 46, 12);
    p.Outline(s, Palette::Ink());
    p.Fill(s, Palette::White());
    return c;
}

Canvas DialogPainter::Sign(bool lit) {
    Canvas c(32, 40);
    Painter p(c);
    const Ramp wood = Palette::Wood();
    Shape post(32, 40);
    // The post starts at y 20 and the board ends at y 22, so the board, painted later, overlaps it
    // by two rows.
    post.Rect(14, 20, 4, 20);
    p.Part(post, wood.Dimmed(), 1.5f);
    Shape board(32, 40);
    board.RoundRect(2, 2, 28, 20, 3);
    p.Part(board, wood, 2.0f);
    const Color mark = lit ? Palette::Gold().light : wood.dark;
    p.Line({16, 6}, {16, 13}, mark);
    p.Line({17, 6}, {17, 13}, mark);
    p.Pixel(16, 16, mark);
    p.Pixel(17, 16, mark);
    if (lit) {
        // The tint is applied to the finished picture, so post and board warm up along with the
        // mark.
        Canvas glow = c.Tinted(Palette::Gold().light, 0.25f);
        return glow;
    }
    return c;
}

Sheet DialogPainter::Build(int pixelsPerUnit) {
    SheetBuilder sheet("dialog", 256, 2);
    sheet.SetPixelsPerUnit(pixelsPerUnit);
    sheet.Add("portrait hero", HeroPortrait(false), kCentre);
    sheet.Add("portrait hero smile", HeroPortrait(true), kCentre);
    sheet.Add("portrait boss1", BossPortrait(false), kCentre);
    sheet.Add("portrait boss1 angry", BossPortrait(true), kCentre);
    sheet.Add("panel bubble", Bubble(), kCentre, Slice{12, 12, 12, 12});
    sheet.Add("sign", Sign(false), kFeet);
    sheet.Add("sign lit", Sign(true), kFeet);
    return sheet.Build();
}

}  // namespace df::artgen
