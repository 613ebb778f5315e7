#pragma once

#include <SDL.h>

#include <unordered_set>

namespace df::detail {

class ScaledCopyCache;
class SdlTexture;

// One live SDL renderer and the textures uploaded to it. Sheets are cached for the whole run
// but renderers come and go (a new engine, a fallback from a window to offscreen), so the
// render system releases every upload here before it destroys the renderer.
struct GpuContext {
    SDL_Renderer* renderer = nullptr;
    std::unordered_set<SdlTexture*> uploaded;
    // Told of each upload before it is destroyed (it may hold stretched copies of it).
    ScaledCopyCache* scaled = nullptr;

    void ReleaseAll();
};

}  // namespace df::detail
