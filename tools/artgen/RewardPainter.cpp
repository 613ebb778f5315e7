/*
 * Draws the reward panel, day card, signal dot and two icons, and adds them to the sheet under
 * fixed names with centred pivots. Each picture is built from the back forwards, with a part's
 * outline laid before its fill. The panel and card also get slice insets, which have to stay in
 * step with the corner sizes drawn here.
 */
#include "RewardPainter.h"

#include "Painter.h"
#include "Palette.h"
#include "Shape.h"

namespace df::artgen {
namespace {
const Pivot kRewardCentre{0.5f, 0.5f};
}  // namespace

Canvas RewardPainter::Panel() const {
    // Purple with a gold rim, so the reward stands apart from the cream menus.
    const Ramp face = Palette::Purple();
    const Ramp rim = Palette::Gold();
    Canvas c(kPanel, kPanel);
    Painter p(c);
    Shape outer(kPanel, kPanel);
    // The one-pixel margin leaves room for the outline around the shape.
    outer.RoundRect(1, 1, kPanel - 2, kPanel - 2, 9);
    p.Outline(outer, rim.outline);
    p.Shaded(outer, rim, 2.0f);
    Shape inner(kPanel, kPanel);
    inner.RoundRect(6, 6, kPanel - 12, kPanel - 12, 5);
    p.Outline(inner, rim.dark);
    p.Fill(inner, face.shade);
    Shape lip = inner;
    // Taking away a copy moved down by 3 leaves only the top three rows or so of the inner face, a
    // dark lip that makes it look sunken.
    lip.Subtract(inner.Shifted(0, 3));
    p.Fill(lip, face.dark);
    return c;
}

Canvas RewardPainter::DayCard(const Ramp& face, const Ramp& rim) const {
    Canvas c(kCardW, kCardH);
    Painter p(c);
    Shape card(kCardW, kCardH);
    card.RoundRect(1, 1, kCardW - 2, kCardH - 2, 6);
    p.Outline(card, rim.outline);
    p.Shaded(card, rim, 1.5f);
    Shape inner(kCardW, kCardH);
    inner.RoundRect(4, 4, kCardW - 8, kCardH - 8, 4);
    p.Fill(inner, face.base);
    // A lighter band at the top for the day's name.
    Shape band(kCardW, kCardH);
    // Clipping to the inner face rounds the band's upper corners to match; a plain rectangle would
    // spill onto the rim.
    band.Rect(4, 4, kCardW - 8, 10).Intersect(inner);
    p.Fill(band, face.light);
    return c;
}

Canvas RewardPainter::Signal() const {
    Canvas c(kSignal, kSignal);
    Painter p(c);
    const Ramp red = Palette::Red();
    Shape dot(kSignal, kSignal);
    dot.Circle(kSignal / 2.0f, kSignal / 2.0f, kSignal / 2.0f - 1);
    p.Outline(dot, Palette::Ink());
    // The sphere's centre is moved 1.5 up and left of the dot's, towards the small white shine.
    p.Sphere(dot, {kSignal / 2.0f - 1.5f, kSignal / 2.0f - 1.5f}, kSignal / 2.0f, red);
    Shape shine(kSignal, kSignal);
    shine.Circle(4.5f, 4.5f, 1.3f);
    p.Fill(shine, Palette::White());
    return c;
}

Canvas RewardPainter::ShareIcon() const {
    Canvas c(kIcon, kIcon);
    Painter p(c);
    const Ramp blue = Palette::Blue();
    Shape links(kIcon, kIcon);
    // The links go down first, and their ends lie inside the nodes, which then cover the joins.
    links.Capsule({7, 12}, {17, 6}, 2.5f).Capsule({7, 12}, {17, 18}, 2.5f);
    p.Outline(links, Palette::Ink());
    p.Fill(links, blue.dark);
    Shape nodes(kIcon, kIcon);
    nodes.Circle(6, 12, 4).Circle(18, 5.5f, 4).Circle(18, 18.5f, 4);
    p.Outline(nodes, Palette::Ink());
    p.Shaded(nodes, blue, 1.5f);
    return c;
}

Canvas RewardPainter::StageIcon() const {
    Canvas c(kIcon, kIcon);
    Painter p(c);
    Shape pole(kIcon, kIcon);
    pole.Rect(5, 3, 2.5f, 19);
    p.Outline(pole, Palette::Ink());
    p.Fill(pole, Palette::Silver().base);
    Shape flag(kIcon, kIcon);
    // The flag's straight edge is at x = 7.5, exactly where the pole ends (5 + 2.5).
    flag.Polygon({{7.5f, 3}, {20, 7.5f}, {7.5f, 12}});
    p.Outline(flag, Palette::Ink());
    p.Shaded(flag, Palette::Green(), 1.5f);
    return c;
}

void RewardPainter::Paint(SheetBuilder& sheet) const {
    sheet.Add("reward_panel", Panel(), kRewardCentre,
              Slice{kPanelInset, kPanelInset, kPanelInset, kPanelInset});
    // The second inset is 18 instead of 10. The name band in DayCard ends at y = 14, so 10 would
    // fall inside it and 18 clears it.
    const Slice card{kCardInset, kCardInset + 8, kCardInset, kCardInset};
    sheet.Add("reward_day", DayCard(Palette::Blue(), Palette::Silver()), kRewardCentre, card);
    sheet.Add("reward_signal", Signal(), kRewardCentre);
    sheet.Add("icon_share", ShareIcon(), kRewardCentre);
    sheet.Add("icon_stage", StageIcon(), kRewardCentre);
}

}  // namespace df::artgen
