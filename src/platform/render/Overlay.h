#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"

namespace df {

class Texture;

// Immediate-mode drawing on top of everything: calls made during Update or LateUpdate are drawn
// at the end of that frame, above the world and the UI, then forgotten. Rects are in canvas
// units (1280x720, origin top-left).
class Overlay {
  public:
    // Text anchored at the rect's upper-left corner.
    static void Label(const Rect& rect, const std::string& text, int fontSize, Color color);
    // The texture stretched over the whole canvas, tinted; null draws the tint alone (fades).
    // The texture must live until the end of the frame.
    static void FullScreenTexture(const Texture* texture, Color tint);
};

}  // namespace df
