#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/render/detail/GpuContext.h"
#include "platform/render/detail/SdlSurface.h"

namespace df::detail {

// Pixels uploaded to a renderer on first use, with a white silhouette for the flash look. A
// texture of an image file reads its pixels only when they are first drawn: a run that never
// draws a sheet (headless, or a scene that does not show it) never decodes it.
class SdlTexture final : public Texture {
  public:
    SdlTexture(SurfacePtr surface, std::string path, bool withSilhouette, bool smooth = false);
    // The image file `path`, whose header gave its size.
    SdlTexture(std::string path, int width, int height, bool withSilhouette);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    const std::string& path() const override { return path_; }
    bool Readable(std::string& error) override;

    // The texture on this context's renderer (the silhouette when `white`); null when the
    // upload fails, which is logged once.
    SDL_Texture* Get(const std::shared_ptr<GpuContext>& ctx, bool white);
    void ReleaseGpu();
    // The pixels (or their silhouette), read or made now if not yet; null when the file
    // cannot be read, which is logged once.
    SDL_Surface* Pixels(bool white);

  private:
    SDL_Texture* Upload(SDL_Renderer* r, SDL_Surface* s);
    // Reads the file's pixels if they are not in memory yet; the first failure is kept.
    bool Decode(std::string& error);

    SurfacePtr surface_;
    SurfacePtr white_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool withSilhouette_;
    bool smooth_;
    std::string decodeError_;
    bool uploadFailed_ = false;
    std::weak_ptr<GpuContext> ctx_;
    SDL_Texture* gpu_ = nullptr;
    SDL_Texture* gpuWhite_ = nullptr;
};

}  // namespace df::detail
