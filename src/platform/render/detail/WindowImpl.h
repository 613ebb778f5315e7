#pragma once

#include <SDL.h>

#include "platform/render/Window.h"
#include "platform/render/detail/SdlSurface.h"

namespace df {

// What the render module sees of the window: the SDL objects behind it.
class Window::Impl {
  public:
    Options options;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    detail::SurfacePtr offscreen;  // the headless target
    Uint64 nextFrameAt = 0;        // performance-counter ticks

    bool OpenWindow();
    void OpenOffscreen();
    // Integer scaling follows the output size: below one whole canvas it would crop.
    void ApplyScaling();
};

}  // namespace df
