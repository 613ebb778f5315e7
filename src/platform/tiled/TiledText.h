#pragma once

#include <string>

#include "platform/tiled/TiledColor.h"

namespace df {

// The text of a text object, with the editor's defaults.
struct TiledText {
    std::string text;
    std::string fontFamily = "sans-serif";
    int pixelSize = 16;
    bool wrap = false;
    TiledColor color = {0.0f, 0.0f, 0.0f, 1.0f};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool kerning = true;
    std::string hAlign = "left";  // left, center, right, justify
    std::string vAlign = "top";   // top, center, bottom
};

}  // namespace df
