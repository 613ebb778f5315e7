#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/render/CameraShakeEffect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Window.h"

namespace df {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// position in canvas units, uv in 0..1 of the texture
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// Draws the world in OnRender; presents (and writes a requested screenshot) in OnFrameEnd, so
// other systems draw screen-space items in their own OnRender after the world pass (systems run
// in the order they were added: render first, then UI, then the overlay).
class RenderSystem : public EngineSystem {
  public:
    struct Options {
        // No window and no video start-up: frames go to an offscreen 1280x720 target.
        bool headless = false;
        // Headless, draw every frame; otherwise only the frames a screenshot needs, which
        // keeps headless frames fast. A window draws every frame regardless.
        bool renderEveryFrame = false;
        // Scaled copies drawn through kept or partly made stretched pictures (the same pixels
        // as leaving each to SDL, which is slower; off for comparing the two).
        bool stretchedCopies = true;
        Window::Options window;
    };

    // The canvas: 1280x720 units, origin top-left, y down.
    static constexpr float kCanvasWidth = 1280;
    static constexpr float kCanvasHeight = 720;

    RenderSystem();
    explicit RenderSystem(const Options& options);
    ~RenderSystem() override;

    // The current engine's, or nullptr.
    static RenderSystem* Get();
    bool headless() const;
    // Screen-space drawing in canvas units (valid inside any system's OnRender); later calls
    // draw on top.
    void DrawSprite(const Sprite& s, const Rect& canvasRect, Color tint, bool flipX = false,
                    bool nineSlice = false);
    void DrawRect(const Rect& canvasRect, Color c);
    // texture may be null: flat colour
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices);
    void DrawText(const std::string& text, const Rect& canvasRect, int fontSize, Color c,
                  TextAlign align, bool bold = false);
    Vector2 MeasureText(const std::string& text, int fontSize, bool bold = false);
    void RequestScreenshot(const std::string& path, long frame);

    // True between this frame's world pass and its present: screen-space calls made at other
    // times, or on frames that are not drawn (headless), are ignored.
    bool drawingThisFrame() const;
    Window& window();

    // Full-screen shake effects ("CameraFX/Shake"): each lives until removed or until the
    // caller drops its last reference.
    std::shared_ptr<CameraShakeEffect> AddShake();
    void RemoveShake(const std::shared_ptr<CameraShakeEffect>& effect);
    int shakeCount() const;
    // Whether a full-screen effect of this shader name can be drawn.
    static bool SupportsScreenEffect(std::string_view shaderName);

    // The immediate-mode overlay (see Overlay): drawn on top of this frame, then forgotten.
    void AddOverlayLabel(const Rect& canvasRect, const std::string& text, int fontSize, Color c);
    void AddOverlayTexture(const Texture* texture, Color tint);

    // Figures for tests and benchmarks.
    long renderedFrames() const;
    long drawCalls() const;
    // Scaled copies drawn through stretched pictures rather than left to SDL, so far.
    long stretchedCopies() const;
    size_t cachedTextCount() const;

    void OnRender() override;
    void OnFrameEnd() override;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace df
