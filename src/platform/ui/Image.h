#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/render/SpriteRef.h"
#include "platform/ui/Graphic.h"

namespace df::ui {

// How much of an image shows: all of it, or a part that grows with the fill amount.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A sprite (or, without one, a flat rectangle) in its rect, tinted by its colour. A sprite
// with borders is nine-sliced; a partly filled one is cut along the fill.
class Image : public Graphic {
  public:
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginLeft = 0;
    static constexpr int kOriginRight = 1;
    static constexpr int kOriginBottom = 0;
    static constexpr int kOriginTop = 1;
    static constexpr int kRadialBottom = 0;
    static constexpr int kRadialRight = 1;
    static constexpr int kRadialTop = 2;
    static constexpr int kRadialLeft = 3;

    SpriteRef sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Fit the sprite's proportions inside the rect, placed by the pivot.
    bool preserveAspect = false;

    void SetFillAmount(float amount) { fillAmount = amount; }

    void Draw(UIDrawList& list, const RectPlacement& placement, Color color) const override;

    static void Reflect(Reflector<Image>& r);
};

}  // namespace df::ui

DF_ENUM_NAMES(df::ui::FillMethod, None, Horizontal, Vertical, Radial360);
