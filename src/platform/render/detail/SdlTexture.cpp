#include "platform/render/detail/SdlTexture.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace df {

std::shared_ptr<Texture> Texture::Create(const Image& image, const std::string& name) {
    detail::SurfacePtr s = detail::SdlSurface::FromImage(image);
    if (!s) {
        Log::Error(name + ": cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<detail::SdlTexture>(std::move(s), name, true);
}

namespace detail {

SdlTexture::SdlTexture(SurfacePtr surface, std::string path, bool withSilhouette, bool smooth)
    : surface_(std::move(surface)), path_(std::move(path)), smooth_(smooth) {
    if (withSilhouette) {
        white_ = SdlSurface::Silhouette(surface_.get());
    }
}

SdlTexture::~SdlTexture() {
    ReleaseGpu();
}

SDL_Texture* SdlTexture::Upload(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (!t) {
        if (!uploadFailed_) {
            Log::Error(path_ + ": cannot upload the texture: " + SDL_GetError());
        }
        uploadFailed_ = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Pixel art stays crisp when scaled; text and smooth pictures are filtered.
    SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

SDL_Texture* SdlTexture::Get(const std::shared_ptr<GpuContext>& ctx, bool white) {
    if (!ctx || !ctx->renderer) {
        return nullptr;
    }
    if (ctx_.lock() != ctx) {
        ReleaseGpu();
        ctx_ = ctx;
    }
    if (white && white_) {
        if (!gpuWhite_) {
            gpuWhite_ = Upload(ctx->renderer, white_.get());
        }
        if (gpuWhite_) {
            ctx->uploaded.insert(this);
        }
        return gpuWhite_;
    }
    if (!gpu_) {
        gpu_ = Upload(ctx->renderer, surface_.get());
    }
    if (gpu_) {
        ctx->uploaded.insert(this);
    }
    return gpu_;
}

void SdlTexture::ReleaseGpu() {
    if (auto ctx = ctx_.lock()) {
        if (gpu_) {
            SDL_DestroyTexture(gpu_);
        }
        if (gpuWhite_) {
            SDL_DestroyTexture(gpuWhite_);
        }
        ctx->uploaded.erase(this);
    }
    gpu_ = nullptr;
    gpuWhite_ = nullptr;
    ctx_.reset();
}

}  // namespace detail
}  // namespace df
