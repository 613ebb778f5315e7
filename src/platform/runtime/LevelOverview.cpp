/*
 * Renders the loaded world into one off-screen surface, marks the notable objects and saves the
 * result as a PNG. Capture measures what is shown, fixes the world rectangle and scale, then
 * paints piece by piece and adds the frames. Those two values drive ToPixel, which places both the
 * frames and the replay path. Path points stay in world units until Write, so they can be gathered
 * before or after Capture, but Write needs a Capture before it.
 */
#include "platform/runtime/LevelOverview.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/render/WorldPainter.h"
#include "platform/render/detail/SdlCanvas.h"
#include "platform/render/detail/SdlSurface.h"

namespace df {
namespace {

// The world is drawn one canvas-sized piece at a time, the size every drawable culls to.
constexpr int kPieceWidth = static_cast<int>(CameraView::kCanvasWidth);
constexpr int kPieceHeight = static_cast<int>(CameraView::kCanvasHeight);
// Room around the outermost sprite, in world units.
constexpr float kMargin = 1;
constexpr float kMarkThickness = 2;  // pixels
constexpr float kPathThickness = 3;
// Behind everything when the level has no camera to take its colour from.
constexpr Color kBackground{0.19f, 0.30f, 0.47f, 1};

// The pieces worth finding at a glance, by the tag or the component that makes them.
struct Mark {
    const char* tag;
    const char* component;
    Color color;
};
// Each entry sets either a tag or a component name and leaves the other null. IsMarked takes the
// first match, so an object fitting two entries gets the colour of the earlier one.
constexpr std::array<Mark, 4> kMarks{{
    {"StartPoint", nullptr, LevelOverview::kStartColor},
    {"Checkpoint", nullptr, LevelOverview::kCheckpointColor},
    {nullptr, "ScrollItem", LevelOverview::kScrollColor},
    {nullptr, "GameFinishFlag", LevelOverview::kFinishColor},
}};
// The box of a marked object that draws nothing (a start point), in world units.
constexpr float kBareMarkSize = 1;

struct Bounds {
    bool any = false;
    float left = 0, bottom = 0, right = 0, top = 0;

    void Add(Vector2 p) {
        // The first point replaces the zeros. Without this the box would stretch to the origin: a
        // lone point at x 50 would give 0 to 50 instead of 50 to 50.
        if (!any) {
            *this = {true, p.x, p.y, p.x, p.y};
            return;
        }
        left = std::min(left, p.x);
        bottom = std::min(bottom, p.y);
        right = std::max(right, p.x);
        top = std::max(top, p.y);
    }
};

Component* AsComponent(Drawable* drawable) {
    // A cast across to the component side of the object; it gives null for a drawable that is no
    // Component, and Capture skips those.
    return dynamic_cast<Component*>(drawable);
}

// Backdrops hang below the camera and fill whatever it shows; the overview has no camera.
bool FollowsTheCamera(const Component& component) {
    return component.gameObject() != nullptr &&
           component.gameObject()->GetComponentInParent<Camera>() != nullptr;
}

// The world corners of what a drawable shows, where it can be told; else its position.
void AddBounds(Component& component, Bounds& bounds) {
    const Transform& transform = *component.transform();
    if (auto* tiles = dynamic_cast<TilemapRenderer*>(&component)) {
        const Vector2 size{static_cast<float>(tiles->width()) * tiles->cellSize.x,
                           static_cast<float>(tiles->height()) * tiles->cellSize.y};
        // All four corners are needed because a rotated or mirrored transform can make any of them
        // the outermost.
        for (const Vector2 corner : {Vector2{0, 0}, size, Vector2{size.x, 0}, Vector2{0, size.y}}) {
            const Vector3 p = transform.TransformPoint({corner.x, corner.y, 0});
            bounds.Add({p.x, p.y});
        }
        return;
    }
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&component); sprite && sprite->sprite()) {
        const Vector2 size = sprite->sprite()->worldSize();
        const Vector2 pivot = sprite->sprite()->pivot;
        // Corners are fractions of the sprite, shifted so that the pivot lands on the transform's
        // origin. A 2 by 1 sprite with pivot (0.5, 0) spans x -1 to 1 and y 0 to 1 before the
        // transform.
        for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 1}}) {
            const Vector3 p = transform.TransformPoint(
                {(corner.x - pivot.x) * size.x, (corner.y - pivot.y) * size.y, 0});
            bounds.Add({p.x, p.y});
        }
        return;
    }
    const Vector3 p = transform.position();
    bounds.Add({p.x, p.y});
}

// Leaves the colour untouched when it returns false, so callers must not read it then.
bool IsMarked(const GameObject& object, Color& color) {
    for (const Mark& mark : kMarks) {
        if (mark.tag != nullptr && object.CompareTag(mark.tag)) {
            color = mark.color;
            return true;
        }
        if (mark.component == nullptr) {
            continue;
        }
        for (const auto& component : object.components()) {
            if (component->classInfo().name == mark.component) {
                color = mark.color;
                return true;
            }
        }
    }
    return false;
}

std::string Number(float value) {
    std::ostringstream out;
    // Default stream formatting keeps six significant digits and drops trailing zeros: 16 prints
    // as "16", where std::to_string would give "16.000000".
    out << value;
    return out.str();
}

}  // namespace

struct LevelOverview::Picture {
    detail::SurfacePtr surface;
};

LevelOverview::LevelOverview() = default;
// Defined here because destroying the unique_ptr needs the complete Picture type, which the header
// only declares.
LevelOverview::~LevelOverview() = default;

Vector2 LevelOverview::ToPixel(Vector2 world) const {
    // World y grows upward and pixel y downward, so y is measured from the top edge. With the
    // world from (-1, -1) to (101, 11) at scale 16, the point (0, 0) lands on pixel (16, 176).
    return {(world.x - world_.x) * scale_, (world_.yMax() - world.y) * scale_};
}

bool LevelOverview::Capture(std::string& error) {
    std::vector<Drawable*> drawables;
    Bounds bounds;
    for (Drawable* drawable : Drawable::Shown()) {
        Component* component = AsComponent(drawable);
        if (component == nullptr || FollowsTheCamera(*component)) {
            continue;
        }
        drawables.push_back(drawable);
        AddBounds(*component, bounds);
    }
    if (!bounds.any) {
        error = "the level shows nothing to draw";
        return false;
    }
    // Lower keys are painted first and later ones cover them. The sorted list is reused for every
    // piece, so the layering agrees across seams.
    std::sort(drawables.begin(), drawables.end(),
              [](Drawable* a, Drawable* b) { return a->sortKey() < b->sortKey(); });
    // The margin is added before rounding outward to whole units. Bounds from 0.5 to 99.5 become
    // -1 to 101, a width of 102. The corner must be set first, as the sizes are taken from it.
    world_ = {std::floor(bounds.left - kMargin), std::floor(bounds.bottom - kMargin), 0, 0};
    world_.width = std::ceil(bounds.right + kMargin) - world_.x;
    world_.height = std::ceil(bounds.top + kMargin) - world_.y;
    const float longest = std::max(world_.width, world_.height);
    // Full scale holds up to a longest side of 1024 units (16384 / 16). A level 2048 units long
    // gets 8 pixels per unit.
    scale_ = std::min(kPixelsPerUnit, static_cast<float>(kMaxSide) / longest);
    // At least one pixel, since a very long, thin world could round its short side to zero.
    const int width = std::max(1, static_cast<int>(std::lround(world_.width * scale_)));
    const int height = std::max(1, static_cast<int>(std::lround(world_.height * scale_)));

    picture_ = std::make_unique<Picture>();
    picture_->surface = detail::SdlSurface::Create(width, height);
    detail::SurfacePtr piece = detail::SdlSurface::Create(kPieceWidth, kPieceHeight);
    if (!picture_->surface || !piece) {
        error = std::string("no memory for a ") + std::to_string(width) + " x " +
                std::to_string(height) + " picture: " + SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(piece.get());
    if (renderer == nullptr) {
        error = std::string("no renderer for the overview: ") + SDL_GetError();
        return false;
    }
    const Camera* camera = Camera::main();
    const Color background = camera ? camera->backgroundColor : kBackground;
    {
        // The enclosing block ends the canvas's life before its renderer is destroyed.
        detail::SdlCanvas canvas(renderer);
        for (int top = 0; top < height; top += kPieceHeight) {
            for (int left = 0; left < width; left += kPieceWidth) {
                // This piece's centre, as a camera showing exactly it would sit.
                CameraView view;
                // Half the world height a piece covers: its pixel height divided by the scale,
                // then halved. This makes one canvas pixel equal one picture pixel.
                view.size = CameraView::kCanvasHeight / (2 * scale_);
                view.center = {
                    world_.x + (static_cast<float>(left) + kPieceWidth / 2.0f) / scale_,
                    world_.yMax() - (static_cast<float>(top) + kPieceHeight / 2.0f) / scale_};
                canvas.Clear(background);
                WorldPainter painter(canvas, view);
                for (Drawable* drawable : drawables) {
                    drawable->Draw(painter);
                }
                // SDL queues draw calls, so they must be carried out before the surface is copied;
                // otherwise the blit would miss them.
                SDL_RenderFlush(renderer);
                SDL_Rect at{left, top, kPieceWidth, kPieceHeight};
                // Copies pixels as they are, alpha included, instead of blending them into the
                // empty picture.
                SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_NONE);
                // Pieces in the last column or row may hang over the edge, and SDL clips them. The
                // blit also writes the clipped rectangle back, so the target is built anew for
                // each piece.
                SDL_BlitSurface(piece.get(), nullptr, picture_->surface.get(), &at);
            }
        }
    }
    SDL_DestroyRenderer(renderer);

    // Frames around the pieces one looks for, drawn now, while they stand where the map put them.
    SDL_Renderer* marks = SDL_CreateSoftwareRenderer(picture_->surface.get());
    if (marks == nullptr) {
        error = std::string("no renderer for the overview: ") + SDL_GetError();
        return false;
    }
    for (GameObject* object : Engine::Current().ActiveObjects()) {
        Color color;
        if (!IsMarked(*object, color)) {
            continue;
        }
        Bounds box;
        auto* sprite = object->GetComponent<SpriteRenderer>();
        if (sprite && sprite->isActiveAndEnabled() && sprite->sprite()) {
            AddBounds(*sprite, box);
        } else {
            const Vector3 p = object->transform().position();
            // A box one unit wide and high, standing on the position: an object at (5, 2) gets x
            // 4.5 to 5.5 and y 2 to 3.
            box.Add({p.x - kBareMarkSize / 2, p.y});
            box.Add({p.x + kBareMarkSize / 2, p.y + kBareMarkSize});
        }
        // The y flip makes the world's top left the smaller pixel corner, so the width and height
        // below come out positive.
        const Vector2 a = ToPixel({box.left, box.top});
        const Vector2 b = ToPixel({box.right, box.bottom});
        const SDL_Color c = detail::SdlCanvas::ToSdl(color);
        SDL_SetRenderDrawColor(marks, c.r, c.g, c.b, c.a);
        // Nested one-pixel rectangles build the thickness outward. The first starts 2 pixels
        // outside the box and is 4 larger, the second starts 1 outside and is 2 larger, so the
        // sprite stays uncovered.
        for (float inset = 0; inset < kMarkThickness; ++inset) {
            const SDL_FRect frame{a.x - kMarkThickness + inset, a.y - kMarkThickness + inset,
                                  b.x - a.x + 2 * (kMarkThickness - inset),
                                  b.y - a.y + 2 * (kMarkThickness - inset)};
            SDL_RenderDrawRectF(marks, &frame);
        }
    }
    SDL_RenderFlush(marks);
    SDL_DestroyRenderer(marks);
    return true;
}

void LevelOverview::AddPathPoint(Vector2 world) {
    // A hero standing still adds nothing to the line.
    if (!path_.empty() && path_.back().x == world.x && path_.back().y == world.y) {
        return;
    }
    path_.push_back(world);
}

bool LevelOverview::Write(const std::string& file, std::string& summary, std::string& error) {
    if (!picture_ || !picture_->surface) {
        error = file + ": the overview was not drawn";
        return false;
    }
    SDL_Surface* surface = picture_->surface.get();
    // A single point makes no line; the picture is then saved without a path. The line is drawn
    // into the captured surface itself, so it remains there for a later Write.
    if (path_.size() > 1) {
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) {
            error = file + ": no renderer for the path: " + SDL_GetError();
            return false;
        }
        const SDL_Color c = detail::SdlCanvas::ToSdl(kPathColor);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        std::vector<SDL_FPoint> points;
        points.reserve(path_.size());
        // Thickness comes from repeating the line at shifted positions. For 3 pixels both offsets
        // run over -1, 0 and 1, giving nine copies.
        for (float dy = -(kPathThickness - 1) / 2; dy <= (kPathThickness - 1) / 2; ++dy) {
            for (float dx = -(kPathThickness - 1) / 2; dx <= (kPathThickness - 1) / 2; ++dx) {
                points.clear();
                for (const Vector2& p : path_) {
                    const Vector2 pixel = ToPixel(p);
                    points.push_back({pixel.x + dx, pixel.y + dy});
                }
                SDL_RenderDrawLinesF(renderer, points.data(), static_cast<int>(points.size()));
            }
        }
        // The queued lines must reach the surface before the PNG is written from it.
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        error = file + ": cannot write the PNG: " + IMG_GetError();
        return false;
    }
    summary = file + ": " + std::to_string(surface->w) + " x " + std::to_string(surface->h) +
              " pixels, " + Number(scale_) + " pixels per unit, world x from " + Number(world_.x) +
              " to " + Number(world_.xMax()) + ", y from " + Number(world_.y) + " to " +
              Number(world_.yMax());
    return true;
}

}  // namespace df
