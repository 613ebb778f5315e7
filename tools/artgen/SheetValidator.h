#pragma once

#include <string>

#include "Sheet.h"

namespace df::artgen {

// The generator's self-check: a sheet that breaks a rule stops the build with a message
// naming the sheet and the frame.
class SheetValidator {
  public:
    // Rules every sheet obeys: unique names, frames inside the atlas and apart, nothing blank,
    // sane pivots, slices and durations, tags that cover "<tag> <i>" frames of one size.
    static void Check(const Sheet& sheet);

    // The animation exists with exactly `frameCount` frames.
    static void RequireAnimation(const Sheet& sheet, const std::string& tag, int frameCount);
    // Every frame of the tag stands on its bottom row near the centre (pivot 0.5, 0).
    static void RequireGrounded(const Sheet& sheet, const std::string& tag);
    // All frames of these tags share one size.
    static void RequireSameSize(const Sheet& sheet, const std::string& tagA,
                                const std::string& tagB);
    static void RequireFrame(const Sheet& sheet, const std::string& name, int w, int h);

    [[noreturn]] static void Fail(const Sheet& sheet, const std::string& what);
};

}  // namespace df::artgen
