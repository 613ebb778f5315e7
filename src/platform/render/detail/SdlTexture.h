#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/render/detail/GpuContext.h"
#include "platform/render/detail/SdlSurface.h"

namespace df::detail {

// Pixels kept in memory and uploaded to a renderer on first use, with the white silhouette
// made at load time for the flash look.
class SdlTexture final : public Texture {
  public:
    SdlTexture(SurfacePtr surface, std::string path, bool withSilhouette, bool smooth = false);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int width() const override { return surface_->w; }
    int height() const override { return surface_->h; }
    const std::string& path() const override { return path_; }
    SDL_Surface* surface() const { return surface_.get(); }
    bool hasSilhouette() const { return white_ != nullptr; }

    // The texture on this context's renderer (the silhouette when `white`); null when the
    // upload fails, which is logged once.
    SDL_Texture* Get(const std::shared_ptr<GpuContext>& ctx, bool white);
    void ReleaseGpu();

  private:
    SDL_Texture* Upload(SDL_Renderer* r, SDL_Surface* s);

    SurfacePtr surface_;
    SurfacePtr white_;
    std::string path_;
    bool smooth_;
    bool uploadFailed_ = false;
    std::weak_ptr<GpuContext> ctx_;
    SDL_Texture* gpu_ = nullptr;
    SDL_Texture* gpuWhite_ = nullptr;
};

}  // namespace df::detail
