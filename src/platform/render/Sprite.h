#pragma once

#include <memory>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

namespace df {

struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SpriteBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Sprite {
    std::string name;  // frame name in its atlas, e.g. "hero1 run 2"
    std::shared_ptr<Texture> texture;
    RectInt rect;               // pixels in the texture, y down
    Vector2 pivot{0.5f, 0.5f};  // normalised, from the bottom-left
    float pixelsPerUnit = 32;
    SpriteBorder border;   // 9-slice borders in pixels (UI panels)
    int durationMs = 100;  // frame duration from the atlas
    Vector2 worldSize() const {
        return {static_cast<float>(rect.w) / pixelsPerUnit,
                static_cast<float>(rect.h) / pixelsPerUnit};
    }
};

}  // namespace df
