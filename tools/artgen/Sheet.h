#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace df::artgen {

// Normalised anchor; y counts from the bottom edge, as the engine places sprites by their feet.
struct Pivot {
    float x = 0.5f;
    float y = 0.0f;
};

// 9-slice insets in pixels.
struct Slice {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct SheetFrame {
    std::string name;
    Canvas image;
    Pivot pivot;
    int durationMs = 100;
    std::optional<Slice> slice;
    PixelRect rect;  // where it sits in the atlas
};

struct SheetTag {
    std::string name;
    int from = 0;
    int to = 0;
};

// A packed atlas with its frame list, ready to check and write.
struct Sheet {
    std::string name;
    int pixelsPerUnit = 32;
    Canvas atlas;
    std::vector<SheetFrame> frames;
    std::vector<SheetTag> tags;

    const SheetFrame* FindFrame(const std::string& frameName) const;
    const SheetTag* FindTag(const std::string& tagName) const;
};

}  // namespace df::artgen
