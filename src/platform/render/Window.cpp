/*
 * Opens the game's window and SDL renderer, or an offscreen software target in their place, and
 * paces the frames shown. The constructor tries the window first and falls back to offscreen, so a
 * null window pointer is what marks offscreen mode in the other methods. Setters store the wish in
 * the options and then apply it if there is a window. ApplyScaling runs after whatever may change
 * the output size, including each presented frame.
 */
#include "platform/render/Window.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/CameraView.h"
#include "platform/render/detail/WindowImpl.h"

namespace df {
namespace {
constexpr int kCanvasW = static_cast<int>(CameraView::kCanvasWidth);
constexpr int kCanvasH = static_cast<int>(CameraView::kCanvasHeight);
constexpr int kMinWindowSize = 64;
}  // namespace

// On failure the window pointer is null again, but the video subsystem may still be running;
// videoStarted tells the constructor to stop it.
bool Window::Impl::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: no video: ") + SDL_GetError() +
                   "; drawing offscreen instead");
        return false;
    }
    videoStarted = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(kMinWindowSize, options.width),
                              std::max(kMinWindowSize, options.height), flags);
    if (!window) {
        Log::Error(std::string("window: cannot open: ") + SDL_GetError() +
                   "; drawing offscreen instead");
        return false;
    }
    const Uint32 accel = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                         (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, accel);
    if (!renderer) {
        Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() +
                     "); using the software one");
        // A slow window is preferred to none, so the offscreen fallback is used only when this
        // second try fails too.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("window: no renderer: ") + SDL_GetError() +
                   "; drawing offscreen instead");
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

// Whole-number scaling needs room for the canvas at least once, so a smaller output goes back to
// fractional scaling even when the option is set. A 2560x1440 output shows the 1280x720 canvas at
// exactly 2, while a 1000x700 one shrinks it.
void Window::Impl::ApplyScaling() {
    if (!renderer || !window) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const bool on = options.integerScaling && w >= kCanvasW && h >= kCanvasH;
    // Present calls this for each frame, so SDL is told only when the setting really changes.
    if ((SDL_RenderGetIntegerScale(renderer) == SDL_TRUE) != on) {
        SDL_RenderSetIntegerScale(renderer, on ? SDL_TRUE : SDL_FALSE);
    }
}

// The renderer draws straight into the surface, so the surface is made first and has to outlive
// it. If either step fails the renderer stays null, which the other methods check for.
void Window::Impl::OpenOffscreen() {
    offscreen = detail::SdlSurface::Create(kCanvasW, kCanvasH);
    if (!offscreen) {
        Log::Error(std::string("window: no offscreen target: ") + SDL_GetError());
        return;
    }
    renderer = SDL_CreateSoftwareRenderer(offscreen.get());
    if (!renderer) {
        Log::Error(std::string("window: no software renderer: ") + SDL_GetError());
    }
}

Window::Window(const Options& options) : impl_(std::make_unique<Impl>()) {
    Impl& w = *impl_;
    w.options = options;
    // A headless start never reaches OpenWindow, so video is not started at all.
    if (options.headless || !w.OpenWindow()) {
        if (w.videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            w.videoStarted = false;
        }
        w.OpenOffscreen();
    }
    if (w.renderer) {
        // Everything draws in canvas units; SDL scales and letterboxes to the window.
        SDL_RenderSetLogicalSize(w.renderer, kCanvasW, kCanvasH);
        // Lets filled shapes honour their alpha; textures carry a blend mode of their own.
        SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);
        w.ApplyScaling();
    }
}

// The renderer goes before the window it belongs to, and video stops last. The offscreen surface
// is held by impl_, which is destroyed after this body, so it outlives its renderer as well.
Window::~Window() {
    Impl& w = *impl_;
    if (w.renderer) {
        SDL_DestroyRenderer(w.renderer);
    }
    if (w.window) {
        SDL_DestroyWindow(w.window);
    }
    if (w.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool Window::headless() const {
    return impl_->window == nullptr;
}

// Counts real pixels, so on a high-density display it can exceed requestedWidth, which is in
// window units.
int Window::width() const {
    int w = kCanvasW;
    int h = kCanvasH;
    if (impl_->renderer && impl_->window) {
        SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    }
    return w;
}

int Window::height() const {
    int w = kCanvasW;
    int h = kCanvasH;
    if (impl_->renderer && impl_->window) {
        SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    }
    return h;
}

bool Window::fullScreen() const {
    return impl_->options.fullScreen;
}

// The option is stored before the switch is tried, so fullScreen() reports what was asked for even
// if SDL refuses.
void Window::SetFullScreen(bool on) {
    impl_->options.fullScreen = on;
    if (impl_->window &&
        SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: full-screen switch failed: ") + SDL_GetError());
    }
    impl_->ApplyScaling();
}

// Sizes under 64 are raised to 64, and requestedWidth and requestedHeight then return the raised
// values.
void Window::SetResolution(int width, int height, bool fullScreen) {
    impl_->options.width = std::max(kMinWindowSize, width);
    impl_->options.height = std::max(kMinWindowSize, height);
    if (impl_->window) {
        SDL_SetWindowSize(impl_->window, impl_->options.width, impl_->options.height);
    }
    SetFullScreen(fullScreen);
}

int Window::requestedWidth() const {
    return impl_->options.width;
}

int Window::requestedHeight() const {
    return impl_->options.height;
}

bool Window::vsync() const {
    return impl_->options.vsync;
}

void Window::SetVSync(bool on) {
    impl_->options.vsync = on;
    if (impl_->window && impl_->renderer) {
        SDL_RenderSetVSync(impl_->renderer, on ? 1 : 0);
    }
}

bool Window::integerScaling() const {
    return impl_->options.integerScaling;
}

void Window::SetIntegerScaling(bool on) {
    impl_->options.integerScaling = on;
    impl_->ApplyScaling();
}

// SDL gives the viewport in canvas units, so multiplying by the scale turns it into pixels. In a
// 1600x1200 output the scale is 1.25 and the viewport starts at y 120, giving an area of 1600x900
// at y 150 with a bar of 150 above and below.
Window::Area Window::canvasArea() const {
    const Impl& w = *impl_;
    if (!w.renderer || !w.window) {
        return {0, 0, kCanvasW, kCanvasH};
    }
    SDL_Rect view{};
    float sx = 1;
    float sy = 1;
    SDL_RenderGetViewport(w.renderer, &view);
    SDL_RenderGetScale(w.renderer, &sx, &sy);
    return {static_cast<int>(std::lround(static_cast<float>(view.x) * sx)),
            static_cast<int>(std::lround(static_cast<float>(view.y) * sy)),
            static_cast<int>(std::lround(static_cast<float>(view.w) * sx)),
            static_cast<int>(std::lround(static_cast<float>(view.h) * sy))};
}

int Window::targetFrameRate() const {
    return impl_->options.targetFrameRate;
}

void Window::SetTargetFrameRate(int fps) {
    impl_->options.targetFrameRate = fps;
}

void Window::Present() {
    Impl& w = *impl_;
    if (!w.renderer || !w.window) {
        return;  // offscreen frames are read, not shown, and never paced
    }
    SDL_RenderPresent(w.renderer);
    w.ApplyScaling();  // the window may have been resized by hand
    // The old deadline is kept while pacing is off; once a rate is set again, the check for
    // lateness below starts a new schedule.
    if (w.options.targetFrameRate <= 0) {
        return;
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frame = freq / static_cast<Uint64>(w.options.targetFrameRate);
    // Read after presenting, so time spent waiting for vsync counts towards the frame.
    const Uint64 now = SDL_GetPerformanceCounter();
    if (w.nextFrameAt == 0 || now > w.nextFrameAt + frame) {
        w.nextFrameAt = now;  // first frame, or we fell far behind: do not try to catch up
    }
    // The next deadline is counted from the last one and not from now, so small delays do not add
    // up. With 16 ms frames, a deadline of 100 and a time of 105, the next deadline is 116 and the
    // wait is 11 ms.
    w.nextFrameAt += frame;
    if (w.nextFrameAt > now) {
        // Rounds down to whole milliseconds, so a remainder under 1 ms is not waited for; the
        // deadline itself stays exact.
        const Uint64 waitMs = (w.nextFrameAt - now) * 1000 / freq;
        if (waitMs > 0) {
            SDL_Delay(static_cast<Uint32>(waitMs));
        }
    }
}

}  // namespace df
