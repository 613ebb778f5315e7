#pragma once

#include <memory>
#include <string>

namespace df {

// The game's window: resizable, 1280x720 by default, drawn at the 1280x720 canvas size and
// scaled to fit with the aspect kept (letterboxed). Headless, or when no window can be opened,
// there is no window and no video start-up: frames go to an offscreen 1280x720 software target,
// so screenshots still work.
class Window {
  public:
    struct Options {
        bool headless = false;
        int width = 1280;
        int height = 720;
        std::string title = "Dartfall";
        bool fullScreen = false;
        bool vsync = true;
        // Whole multiples of the canvas only, when the output holds it at least once.
        bool integerScaling = false;
        // Frames per second the window paces to; 0 or less: as fast as presenting allows.
        int targetFrameRate = 60;
    };

    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when drawing goes to the offscreen target (asked for, or the window failed).
    bool headless() const;
    // The output size in pixels: the window's drawable size, or 1280x720 offscreen.
    int width() const;
    int height() const;

    bool fullScreen() const;
    void SetFullScreen(bool on);
    // The windowed size (and full screen or not); offscreen, it is only remembered.
    void SetResolution(int width, int height, bool fullScreen);
    int requestedWidth() const;
    int requestedHeight() const;

    bool vsync() const;
    void SetVSync(bool on);
    bool integerScaling() const;
    void SetIntegerScaling(bool on);

    // Where the canvas lands in the output, in pixels: the rest are the bars.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    Area canvasArea() const;
    int targetFrameRate() const;
    void SetTargetFrameRate(int fps);

    // Shows the frame and, in a window, waits out the rest of the frame time.
    void Present();

    class Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace df
