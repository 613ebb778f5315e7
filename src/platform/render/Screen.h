#pragma once

namespace df {

// Screen settings for game code, over the current render system's window. Game coordinates
// are canvas units, so width() and height() are always the canvas's 1280x720; the output
// resolution is the window's size in pixels.
class Screen {
  public:
    static int width();
    static int height();
    static int resolutionWidth();
    static int resolutionHeight();
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen();
    static void SetFullScreen(bool on);
    static bool vsync();
    static void SetVSync(bool on);
    static bool integerScaling();
    static void SetIntegerScaling(bool on);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace df
