/*
 * Passes display settings on to the current render system's window, looked up afresh on each use,
 * so no window pointer is kept. Without a render system the getters fall back to the canvas size,
 * false or the stored frame rate, and setters other than the frame rate do nothing.
 */
#include "platform/render/Screen.h"

#include "platform/render/RenderSystem.h"

namespace df {
namespace {
// Kept when no render system runs, so a setting made early still reads back.
int g_targetFrameRate = 60;

Window* CurrentWindow() {
    RenderSystem* rs = RenderSystem::Get();
    return rs ? &rs->window() : nullptr;
}
}  // namespace

// The fixed canvas width, whatever size the window has; resolutionWidth() asks the window.
int Screen::width() {
    return static_cast<int>(RenderSystem::kCanvasWidth);
}

int Screen::height() {
    return static_cast<int>(RenderSystem::kCanvasHeight);
}

int Screen::resolutionWidth() {
    Window* w = CurrentWindow();
    return w ? w->width() : width();
}

int Screen::resolutionHeight() {
    Window* w = CurrentWindow();
    return w ? w->height() : height();
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (Window* w = CurrentWindow()) {
        w->SetResolution(width, height, fullScreen);
    }
}

bool Screen::fullScreen() {
    Window* w = CurrentWindow();
    return w && w->fullScreen();
}

void Screen::SetFullScreen(bool on) {
    if (Window* w = CurrentWindow()) {
        w->SetFullScreen(on);
    }
}

bool Screen::vsync() {
    Window* w = CurrentWindow();
    return w && w->vsync();
}

void Screen::SetVSync(bool on) {
    if (Window* w = CurrentWindow()) {
        w->SetVSync(on);
    }
}

bool Screen::integerScaling() {
    Window* w = CurrentWindow();
    return w && w->integerScaling();
}

void Screen::SetIntegerScaling(bool on) {
    if (Window* w = CurrentWindow()) {
        w->SetIntegerScaling(on);
    }
}

int Screen::targetFrameRate() {
    Window* w = CurrentWindow();
    return w ? w->targetFrameRate() : g_targetFrameRate;
}

// Stored even when a window takes the value, so the getter still returns it once that render
// system is gone.
void Screen::SetTargetFrameRate(int fps) {
    g_targetFrameRate = fps;
    if (Window* w = CurrentWindow()) {
        w->SetTargetFrameRate(fps);
    }
}

}  // namespace df
