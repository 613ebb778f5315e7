#include "LavaPainter.h"

#include <algorithm>
#include <cstdint>

#include "Palette.h"
#include "Rng.h"

namespace df::artgen {

Canvas LavaPainter::Glow() const {
    const WorldPalette& lava = Palette::For(World::Lava);
    Canvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // y = 0 is the top row; the glow is strongest at the bottom, where the lava is.
        const float up = 1.0f - static_cast<float>(y) / (kHeight - 1);
        const float heat = 1.0f - up;
        for (int x = 0; x < kWidth; ++x) {
            // A little ragged, as heat shimmers; ordered so the tiles of a long pool meet.
            const float shimmer = 0.85f + 0.15f * Rng::HashUnit(x, y / 3, 41);
            const float alpha = std::clamp(heat * shimmer * 190.0f, 0.0f, 190.0f);
            c.Set(x, y, lava.glow.WithAlpha(static_cast<std::uint8_t>(alpha)));
        }
    }
    static constexpr int kEmbers[][2] = {{6, 14}, {19, 8}, {26, 20}, {12, 26}, {23, 31}};
    for (const auto& e : kEmbers) {
        c.Set(e[0], e[1], lava.accent.light);
        c.Blend(e[0], e[1] + 1, lava.glow.WithAlpha(180));
    }
    return c;
}

void LavaPainter::Paint(SheetBuilder& sheet) const {
    sheet.Add("lava_glow", Glow(), Pivot{0.5f, 0.0f});
}

}  // namespace df::artgen
