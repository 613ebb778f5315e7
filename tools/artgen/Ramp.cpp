/*
 * Derives a material's tones by lightening and darkening one mid colour, and can move them all a
 * step darker with the outline unchanged.
 */
#include "Ramp.h"

namespace df::artgen {

Ramp Ramp::From(Color base, Color outline) {
    constexpr float kLight = 0.38f;
    constexpr float kShade = 0.28f;
    constexpr float kDark = 0.52f;
    return Ramp{base.Lighter(kLight), base, base.Darker(kShade), base.Darker(kDark), outline};
}

Ramp Ramp::Dimmed() const {
    constexpr float kExtraDark = 0.3f;
    return Ramp{base, shade, dark, dark.Darker(kExtraDark), outline};
}

}  // namespace df::artgen
