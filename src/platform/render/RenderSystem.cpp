/*
 * Draws a frame in two steps. OnRender decides whether the frame is drawn at all, then paints the
 * sorted drawables through the camera, by way of an offscreen texture when a shake is live;
 * OnFrameEnd adds the queued overlay, saves due screenshots and presents. Between the two, the
 * `drawing` flag lets screen-space calls through; outside that span they return without effect.
 * The window owns the renderer, so the canvas, text textures and world target must go before it.
 */
#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShakeEffect.h"
#include "platform/render/Drawable.h"
#include "platform/render/WorldPainter.h"
#include "platform/render/detail/PngWriter.h"
#include "platform/render/detail/SdlCanvas.h"
#include "platform/render/detail/SdlSurface.h"
#include "platform/render/detail/TextCache.h"
#include "platform/render/detail/WindowImpl.h"

namespace df {
namespace {

constexpr int kCanvasW = static_cast<int>(RenderSystem::kCanvasWidth);
constexpr int kCanvasH = static_cast<int>(RenderSystem::kCanvasHeight);
// Rows of the canvas moved together by the shake.
constexpr int kShakeStripHeight = 4;
const Color kLetterbox = Color::black();

// One queued overlay entry, in one of three kinds: text when isText is set, a full-canvas picture
// when texture is set, otherwise a full-canvas fill of color. Only text uses rect.
struct OverlayItem {
    bool isText = false;
    Rect rect;
    std::string text;
    int fontSize = 0;
    Color color;
    // Not owned: the texture must stay alive until OnFrameEnd has drawn or dropped the entry.
    const Texture* texture = nullptr;
};

struct Screenshot {
    std::string path;
    long frame = 0;
};

// Holds the key beside the drawable so sorting compares stored keys and sortKey() runs once per
// drawable each frame.
struct Ordered {
    SortKey key;
    Drawable* drawable;
};

detail::TextCache::LineAlign LineAlignOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return detail::TextCache::LineAlign::Center;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return detail::TextCache::LineAlign::Right;
        default:
            return detail::TextCache::LineAlign::Left;
    }
}

// 0 = top/left, 1 = middle/centre, 2 = bottom/right.
int Column(TextAlign a) {
    return static_cast<int>(a) % 3;
}
// Column and Row rely on TextAlign listing three columns for each of three rows: MiddleRight is 5,
// so column 5 % 3 = 2 and row 5 / 3 = 1. Reordering the enum breaks both.
int Row(TextAlign a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

class RenderSystem::Impl {
  public:
    // The window comes first because the canvas draws with its renderer. Without a renderer canvas
    // stays null, and drawing and screenshot requests then test for that.
    explicit Impl(const Options& o) : options(o) {
        Window::Options wo = o.window;
        wo.headless = o.headless;
        window = std::make_unique<Window>(wo);
        if (SDL_Renderer* r = window->impl().renderer) {
            canvas = std::make_unique<detail::SdlCanvas>(r, o.stretchedCopies);
        }
    }

    ~Impl() {
        // Everything on the renderer goes before the renderer (the window owns it).
        text.DropTextures();
        if (worldTarget) {
            SDL_DestroyTexture(worldTarget);
        }
        canvas.reset();
    }

    SDL_Renderer* renderer() const { return canvas ? canvas->renderer() : nullptr; }

    // Uses <= so that a request for a frame already past is met by the next check instead of
    // waiting forever.
    bool ScreenshotDue(long frame) const {
        return std::any_of(screenshots.begin(), screenshots.end(),
                           [frame](const Screenshot& s) { return s.frame <= frame; });
    }

    // Drops the entries whose effect is gone, then returns the enabled ones. The raw pointers do
    // not keep the effects alive, so use them within the frame and do not store them.
    std::vector<CameraShakeEffect*> LiveShakes() {
        std::erase_if(shakes,
                      [](const std::weak_ptr<CameraShakeEffect>& w) { return w.expired(); });
        std::vector<CameraShakeEffect*> live;
        for (auto& w : shakes) {
            auto s = w.lock();
            if (s && s->enabled) {
                live.push_back(s.get());
            }
        }
        return live;
    }

    // Creates the texture on first need and keeps it. A failure is remembered, so it is logged
    // once and not retried each frame; OnRender then draws the world directly, without shake.
    bool EnsureWorldTarget() {
        if (!worldTarget && !targetFailed) {
            worldTarget = SDL_CreateTexture(renderer(), detail::SdlSurface::kFormat,
                                            SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH);
            if (!worldTarget) {
                Log::Error(std::string("render: no render target for screen effects: ") +
                           SDL_GetError() + "; shakes are not drawn");
                targetFailed = true;
            } else {
                // The strips replace what lies under them, whatever alpha the world pass left in
                // the texture.
                SDL_SetTextureBlendMode(worldTarget, SDL_BLENDMODE_NONE);
            }
        }
        return worldTarget != nullptr;
    }

    void DrawWorld(const CameraView& view) {
        ordered.clear();
        for (Drawable* d : Drawable::Shown()) {
            ordered.push_back({d->sortKey(), d});
        }
        // Ascending order: drawables with greater keys are painted later and so end up on top.
        std::sort(ordered.begin(), ordered.end(),
                  [](const Ordered& a, const Ordered& b) { return a.key < b.key; });
        WorldPainter painter(*canvas, view);
        for (const Ordered& o : ordered) {
            o.drawable->Draw(painter);
        }
    }

    // Copies the finished world texture to the output in horizontal strips, each shifted by the
    // summed offsets of the live shakes. For example, with dy = -2 and dx = 3 the strip at y = 8
    // lands at (3, 6), and the last one, at 716, covers 714 to 718, leaving background in the
    // bottom two rows.
    void Composite(const std::vector<CameraShakeEffect*>& live, Color background) {
        // All callbacks run before any offset is read, so values they set on an effect count in
        // this same frame.
        for (CameraShakeEffect* e : live) {
            if (e->beforeRender) {
                e->beforeRender(*e, kCanvasW, kCanvasH);
            }
        }
        SDL_SetRenderTarget(renderer(), nullptr);
        canvas->Clear(kLetterbox);
        canvas->FillRect({0, 0, RenderSystem::kCanvasWidth, RenderSystem::kCanvasHeight},
                         background);  // what the strips uncover at the edges
        float dy = 0;
        for (CameraShakeEffect* e : live) {
            dy += e->OffsetY();
        }
        // Null turns clipping off, so no rectangle left set on this target can cut the strips.
        SDL_RenderSetClipRect(renderer(), nullptr);
        // 720 / 4 gives 180 whole strips. All rows of a strip share the offset taken at its top
        // row, while dy is the same for the whole picture.
        for (int y = 0; y < kCanvasH; y += kShakeStripHeight) {
            float dx = 0;
            for (CameraShakeEffect* e : live) {
                dx += e->OffsetX(static_cast<float>(y));
            }
            const SDL_Rect src{0, y, kCanvasW, kShakeStripHeight};
            const SDL_FRect dst{dx, static_cast<float>(y) + dy, RenderSystem::kCanvasWidth,
                                static_cast<float>(kShakeStripHeight)};
            SDL_RenderCopyF(renderer(), worldTarget, &src, &dst);
        }
    }

    // Draws entries in the order they were added, later ones on top. It must run while `drawing`
    // is still set, since DrawText returns at once otherwise.
    void DrawOverlay(RenderSystem& rs) {
        for (const OverlayItem& item : overlay) {
            if (item.isText) {
                rs.DrawText(item.text, item.rect, item.fontSize, item.color, TextAlign::UpperLeft);
            } else if (item.texture) {
                const RectInt all{0, 0, item.texture->width(), item.texture->height()};
                canvas->Copy(
                    *item.texture, all,
                    SDL_FRect{0, 0, RenderSystem::kCanvasWidth, RenderSystem::kCanvasHeight},
                    item.color, false, false, false);
            } else {
                canvas->FillRect({0, 0, RenderSystem::kCanvasWidth, RenderSystem::kCanvasHeight},
                                 item.color);
            }
        }
    }

    // Must run before Present, after which the renderer's back buffer can no longer be relied on.
    // Due requests leave the queue first, so one that fails is logged and not tried again.
    void WriteScreenshots(long frame) {
        std::vector<Screenshot> due;
        std::erase_if(screenshots, [&](const Screenshot& s) {
            if (s.frame <= frame) {
                due.push_back(s);
                return true;
            }
            return false;
        });
        if (due.empty()) {
            return;
        }
        // The letterboxed canvas area, in output pixels.
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer(), &viewport);
        float sx = 1, sy = 1;
        SDL_RenderGetScale(renderer(), &sx, &sy);
        // The viewport is in canvas units, so the scale turns it into pixels: 1280 units at scale
        // 1.5 make a picture 1920 wide. The minimum of 1 keeps the surface from having no size.
        const int w =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(viewport.w) * sx)));
        const int h =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(viewport.h) * sy)));
        detail::SurfacePtr shot = detail::SdlSurface::Create(w, h);
        if (!shot || SDL_RenderReadPixels(renderer(), nullptr, detail::SdlSurface::kFormat,
                                          shot->pixels, shot->pitch) != 0) {
            for (const Screenshot& s : due) {
                Log::Error(s.path + ": screenshot: cannot read the frame: " + SDL_GetError());
            }
            return;
        }
        SDL_Surface* pixels = shot.get();
        // Unpacks one row from packed ARGB to RGBA bytes: 0xFF204060 becomes 20 40 60 FF. Rows are
        // found by pitch, in bytes, because a surface row may be padded beyond its pixels.
        const auto row = [pixels](int y, std::uint8_t* rgba) {
            const auto* argb = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
            for (int x = 0; x < pixels->w; ++x) {
                const Uint32 p = argb[x];
                rgba[4 * x] = static_cast<std::uint8_t>(p >> 16);
                rgba[4 * x + 1] = static_cast<std::uint8_t>(p >> 8);
                rgba[4 * x + 2] = static_cast<std::uint8_t>(p);
                rgba[4 * x + 3] = static_cast<std::uint8_t>(p >> 24);
            }
        };
        // One read of the frame serves all due requests, and a failed write does not stop the
        // others.
        for (const Screenshot& s : due) {
            std::string error;
            if (!detail::PngWriter::Write(s.path, pixels->w, pixels->h, row, error)) {
                Log::Error(s.path + ": screenshot: cannot write the PNG: " + error);
            } else {
                Log::Info(s.path + ": screenshot of frame " + std::to_string(frame));
            }
        }
    }

    Options options;
    std::unique_ptr<Window> window;
    std::unique_ptr<detail::SdlCanvas> canvas;
    detail::TextCache text;
    SDL_Texture* worldTarget = nullptr;
    bool targetFailed = false;
    bool drawing = false;
    long renderedFrames = 0;
    // A member rather than a local so its storage is reused from frame to frame.
    std::vector<Ordered> ordered;
    // Weak, so the caller's reference alone decides how long a shake lasts.
    std::vector<std::weak_ptr<CameraShakeEffect>> shakes;
    std::vector<OverlayItem> overlay;
    std::vector<Screenshot> screenshots;
};

RenderSystem::RenderSystem() : RenderSystem(Options{}) {}

RenderSystem::RenderSystem(const Options& options) : impl_(std::make_unique<Impl>(options)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

bool RenderSystem::headless() const {
    return impl_->window->headless();
}

Window& RenderSystem::window() {
    return *impl_->window;
}

bool RenderSystem::drawingThisFrame() const {
    return impl_->drawing;
}

// Sets `drawing` for the frame, then draws the world. A window draws every frame; headless does so
// only with renderEveryFrame or a due screenshot, and nothing is drawn without a canvas. With no
// main camera the frame is just a black background.
void RenderSystem::OnRender() {
    Impl& I = *impl_;
    const long frame = Engine::HasCurrent() ? Engine::Current().frameCount() : 0;
    I.drawing = I.canvas && (!headless() || I.options.renderEveryFrame || I.ScreenshotDue(frame));
    if (!I.drawing) {
        return;
    }
    Camera* camera = Camera::main();
    const Color background = camera ? camera->backgroundColor : Color::black();
    const std::vector<CameraShakeEffect*> live = I.LiveShakes();
    const bool shaking = !live.empty() && I.EnsureWorldTarget();
    SDL_SetRenderTarget(I.renderer(), shaking ? I.worldTarget : nullptr);
    if (shaking || headless()) {
        I.canvas->Clear(background);  // the target is exactly the canvas
    } else {
        I.canvas->Clear(kLetterbox);
        I.canvas->FillRect({0, 0, kCanvasWidth, kCanvasHeight}, background);
    }
    if (camera) {
        I.DrawWorld(camera->view());
    }
    // Composite leaves the default target selected, so screen-space items drawn afterwards land on
    // top and do not shake.
    if (shaking) {
        I.Composite(live, background);
    }
}

void RenderSystem::OnFrameEnd() {
    Impl& I = *impl_;
    if (I.drawing) {
        I.DrawOverlay(*this);
        const long frame = Engine::HasCurrent() ? Engine::Current().frameCount() : 0;
        I.WriteScreenshots(frame);
        I.window->Present();
        I.text.EndFrame();
        ++I.renderedFrames;
    }
    // Cleared on undrawn frames too; otherwise entries would pile up and appear together on the
    // next drawn one.
    I.overlay.clear();
    I.drawing = false;
}

// Draws the sprite stretched over the rect, or as nine pieces when asked to and at least one
// border is nonzero: corners keep their proportions while edges and centre stretch.
void RenderSystem::DrawSprite(const Sprite& s, const Rect& r, Color tint, bool flipX,
                              bool nineSlice) {
    Impl& I = *impl_;
    if (!I.drawing || !s.texture || s.rect.w <= 0 || s.rect.h <= 0) {
        return;
    }
    const SpriteBorder& b = s.border;
    const bool sliced = nineSlice && (b.left || b.top || b.right || b.bottom);
    if (!sliced) {
        I.canvas->Copy(*s.texture, s.rect, SDL_FRect{r.x, r.y, r.width, r.height}, tint, flipX,
                       false, false);
        return;
    }
    // Borders keep one canvas unit per sprite pixel, shrunk together when the rect is too small.
    const float scale = std::min({1.0f, r.width / static_cast<float>(std::max(1, b.left + b.right)),
                                  r.height / static_cast<float>(std::max(1, b.top + b.bottom))});
    const int srcX[4] = {s.rect.x, s.rect.x + b.left, s.rect.x + s.rect.w - b.right,
                         s.rect.x + s.rect.w};
    const int srcY[4] = {s.rect.y, s.rect.y + b.top, s.rect.y + s.rect.h - b.bottom,
                         s.rect.y + s.rect.h};
    // A mirrored panel swaps its left and right columns.
    const float left = static_cast<float>(flipX ? b.right : b.left) * scale;
    const float right = static_cast<float>(flipX ? b.left : b.right) * scale;
    // With left and right borders of 20 and a rect 30 wide and tall enough, scale is 30 / 40 =
    // 0.75, so the cuts fall at 0, 15, 15 and 30: the borders meet without overlapping and the
    // middle column is empty.
    const float dstX[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float dstY[4] = {r.y, r.y + static_cast<float>(b.top) * scale,
                           r.yMax() - static_cast<float>(b.bottom) * scale, r.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // When flipped, the left destination column takes the right source column, and Copy
            // mirrors each piece as well; both are needed to mirror the whole panel.
            const int sc = flipX ? 2 - col : col;
            const RectInt src{srcX[sc], srcY[row], srcX[sc + 1] - srcX[sc],
                              srcY[row + 1] - srcY[row]};
            const SDL_FRect dst{dstX[col], dstY[row], dstX[col + 1] - dstX[col],
                                dstY[row + 1] - dstY[row]};
            // Skips pieces with no area, as a zero border or a fully shrunk middle gives.
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) {
                I.canvas->Copy(*s.texture, src, dst, tint, flipX, false, false);
            }
        }
    }
}

void RenderSystem::DrawRect(const Rect& r, Color c) {
    if (impl_->drawing) {
        impl_->canvas->FillRect(r, c);
    }
}

void RenderSystem::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices) {
    Impl& I = *impl_;
    // Whole triangles only: of 8 vertices the first 6 are drawn and the last 2 ignored.
    const size_t count = vertices.size() - vertices.size() % 3;
    if (!I.drawing || count == 0) {
        return;
    }
    // The canvas's shared buffer avoids an allocation per call; its contents hold only until the
    // next user overwrites them.
    std::vector<SDL_Vertex>& out = I.canvas->scratch();
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        out[i].position = {vertices[i].position.x, vertices[i].position.y};
        out[i].color = detail::SdlCanvas::ToSdl(vertices[i].color);
        out[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    I.canvas->Geometry(texture, out.data(), static_cast<int>(count), nullptr, 0);
}

void RenderSystem::DrawText(const std::string& text, const Rect& r, int fontSize, Color c,
                            TextAlign align, bool bold) {
    Impl& I = *impl_;
    if (!I.drawing || text.empty()) {
        return;
    }
    const detail::TextCache::Entry* e =
        I.text.Get(I.renderer(), text, fontSize, bold, LineAlignOf(align));
    if (!e) {
        return;
    }
    const float w = static_cast<float>(e->width);
    const float h = static_cast<float>(e->height);
    // Column is 0, 1 or 2 halves of the spare width: text 80 wide in a rect 200 wide starts at 0,
    // 60 or 120. Text wider than the rect makes the spare negative, so centred text sticks out on
    // both sides.
    const float x = r.x + (r.width - w) * 0.5f * static_cast<float>(Column(align));
    const float y = r.y + (r.height - h) * 0.5f * static_cast<float>(Row(align));
    const SDL_Color sc = detail::SdlCanvas::ToSdl(c);
    if (sc.a == 0) {
        return;
    }
    // The colour is not part of the cache lookup, so one texture can serve several colours. SDL
    // keeps the modulation on the texture, hence both are set before each copy.
    SDL_SetTextureColorMod(e->texture, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(e->texture, sc.a);
    // Whole canvas units keep glyphs sharp at the canvas scale.
    const SDL_FRect dst{std::round(x), std::round(y), w, h};
    SDL_RenderCopyF(I.renderer(), e->texture, nullptr, &dst);
}

Vector2 RenderSystem::MeasureText(const std::string& text, int fontSize, bool bold) {
    return impl_->text.Measure(text, fontSize, bold);
}

// Only queues the request; the file is written in OnFrameEnd of the first drawn frame numbered
// `frame` or later.
void RenderSystem::RequestScreenshot(const std::string& path, long frame) {
    if (!impl_->canvas) {
        Log::Error(path + ": screenshot: there is nothing to draw with");
        return;
    }
    impl_->screenshots.push_back({path, frame});
}

// The returned pointer is the only owner, so a caller that ignores it ends the shake at once.
std::shared_ptr<CameraShakeEffect> RenderSystem::AddShake() {
    auto effect = std::make_shared<CameraShakeEffect>();
    impl_->shakes.push_back(effect);
    return effect;
}

void RenderSystem::RemoveShake(const std::shared_ptr<CameraShakeEffect>& effect) {
    std::erase_if(impl_->shakes, [&](const std::weak_ptr<CameraShakeEffect>& w) {
        return w.expired() || w.lock() == effect;
    });
}

// Counts enabled shakes only, and prunes expired entries on the way despite being const.
int RenderSystem::shakeCount() const {
    return static_cast<int>(impl_->LiveShakes().size());
}

bool RenderSystem::SupportsScreenEffect(std::string_view shaderName) {
    return shaderName == CameraShakeEffect::kShaderName;
}

// Rect and text are copied, so the caller need not keep them. Entries are queued even when the
// frame is not being drawn.
void RenderSystem::AddOverlayLabel(const Rect& r, const std::string& text, int fontSize, Color c) {
    OverlayItem item;
    item.isText = true;
    item.rect = r;
    item.text = text;
    item.fontSize = fontSize;
    item.color = c;
    impl_->overlay.push_back(std::move(item));
}

// A null texture gives a plain fill of the whole canvas with tint.
void RenderSystem::AddOverlayTexture(const Texture* texture, Color tint) {
    OverlayItem item;
    item.texture = texture;
    item.color = tint;
    impl_->overlay.push_back(std::move(item));
}

long RenderSystem::renderedFrames() const {
    return impl_->renderedFrames;
}

long RenderSystem::drawCalls() const {
    return impl_->canvas ? impl_->canvas->drawCalls() : 0;
}

long RenderSystem::stretchedCopies() const {
    return impl_->canvas ? static_cast<long>(impl_->canvas->scaledCopies().drawn()) : 0;
}

size_t RenderSystem::cachedTextCount() const {
    return impl_->text.cachedCount();
}

}  // namespace df
