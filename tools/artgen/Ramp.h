#pragma once

#include "Color.h"

namespace df::artgen {

// Four tones of one material plus the outline drawn around it, light to dark.
struct Ramp {
    Color light;
    Color base;
    Color shade;
    Color dark;
    Color outline;

    // Derives the tones from a mid colour; the outline is shared so parts read as one style.
    static Ramp From(Color base, Color outline);
    // One step darker throughout, for things further from the viewer.
    Ramp Dimmed() const;
};

}  // namespace df::artgen
