#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/GpuContext.h"
#include "platform/render/detail/ScaledCopyCache.h"

namespace df::detail {

// The drawing primitives on one SDL renderer, in canvas units (the renderer's logical size or a
// 1280x720 target).
class SdlCanvas {
  public:
    // `stretchedCopies` off leaves every scaled copy to SDL.
    explicit SdlCanvas(SDL_Renderer* renderer, bool stretchedCopies = true);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    const std::shared_ptr<GpuContext>& gpu() const { return gpu_; }

    static SDL_Color ToSdl(Color c);
    // The SDL texture of one of the module's textures; null for a foreign or broken one.
    SDL_Texture* Resolve(const Texture* t, bool white);

    void Clear(Color c);
    void FillRect(const Rect& r, Color c);
    void Copy(const Texture& t, const RectInt& src, const SDL_FRect& dst, Color c, bool flipX,
              bool flipY, bool white);
    // Triangles; texture null draws flat colour.
    void Geometry(const Texture* t, const SDL_Vertex* v, int count, const int* indices,
                  int indexCount, bool white = false);

    // A scratch list callers fill before Geometry, so meshes do not allocate every frame.
    std::vector<SDL_Vertex>& scratch() { return scratch_; }

    long drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }
    const ScaledCopyCache& scaledCopies() const { return *scaled_; }

  private:
    // The pixels of one of the module's textures; null for a foreign or broken one.
    SDL_Surface* PixelsOf(const Texture* t, bool white);
    // A mesh whose axis-aligned quads go to the stretch cache; the rest to SDL, in order.
    void Quads(SDL_Texture* tex, SDL_Surface* pixels, const SDL_Vertex* v, int count,
               const int* indices, int indexCount);

    SDL_Renderer* renderer_;
    std::shared_ptr<GpuContext> gpu_;
    std::unique_ptr<ScaledCopyCache> scaled_;
    std::vector<SDL_Vertex> scratch_;
    long drawCalls_ = 0;
};

}  // namespace df::detail
