#include "BannerPainter.h"

#include "Palette.h"

namespace df::artgen {

namespace {

const Pivot kCentre{0.5f, 0.5f};

// A ribbon: ink outline, a rim of `rim` with a lit top row, and the face. The rows run the
// whole width, so the ribbon stretches sideways without seams.
Canvas Ribbon(Color rim, Color face) {
    constexpr int w = BannerPainter::kWidth;
    constexpr int h = BannerPainter::kHeight;
    Canvas c(w, h);
    c.FillRect(1, 0, w - 2, h, Palette::Ink());
    c.FillRect(0, 1, w, h - 2, Palette::Ink());
    c.FillRect(2, 2, w - 4, h - 4, rim);
    c.FillRect(3, 2, w - 6, 1, rim.Lighter(0.35f));
    c.FillRect(3, h - 3, w - 6, 1, rim.Darker(0.3f));
    c.FillRect(5, 6, w - 10, h - 12, Palette::Ink());
    c.FillRect(6, 7, w - 12, h - 14, face);
    c.FillRect(6, 7, w - 12, 2, face.Lighter(0.25f));
    c.FillRect(6, h - 9, w - 12, 2, face.Darker(0.25f));
    return c;
}

}  // namespace

Canvas BannerPainter::Warning() const {
    const Color yellow = Color::Rgb(0xF8C830);
    Canvas c = Ribbon(yellow, Color::Rgb(0xB02828));
    // Hazard stripes in both ends, which the 9-slice keeps unstretched.
    for (int y = 7; y < kHeight - 7; ++y) {
        for (int x = 6; x < kInset - 2; ++x) {
            const bool stripe = ((x + y) / 3) % 2 == 0;
            const Color col = stripe ? yellow : Palette::Ink();
            c.Set(x, y, col);
            c.Set(kWidth - 1 - x, y, col);
        }
    }
    return c;
}

Canvas BannerPainter::Clean() const {
    const Color gold = Color::Rgb(0xF0C040);
    Canvas c = Ribbon(gold, Color::Rgb(0x3C9A48));
    // A small star in each end.
    for (const int cx : {9, kWidth - 10}) {
        const int cy = kHeight / 2;
        c.FillRect(cx - 1, cy - 4, 3, 9, gold);
        c.FillRect(cx - 4, cy - 1, 9, 3, gold);
        c.FillRect(cx - 2, cy - 2, 5, 5, gold.Lighter(0.3f));
    }
    return c;
}

void BannerPainter::Paint(SheetBuilder& sheet) const {
    const Slice slice{kInset, kInset, kInset, kInset};
    sheet.Add("banner_warning", Warning(), kCentre, slice);
    sheet.Add("banner_clean", Clean(), kCentre, slice);
}

}  // namespace df::artgen
