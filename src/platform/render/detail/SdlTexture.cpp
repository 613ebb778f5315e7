/*
 * Holds a picture as a surface and uploads it to a renderer when it is first asked for. Get calls
 * Pixels, which calls Decode if the surface is not there yet, and then Upload; the results are
 * kept, with the white silhouette stored separately. SDL textures belong to one GpuContext at a
 * time, held weakly, and are dropped when another context asks. The surfaces stay, so a new upload
 * needs no second decode.
 */
#include "platform/render/detail/SdlTexture.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/detail/ScaledCopyCache.h"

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

// `surface` must not be null. The size is read from the member because the parameter has been
// moved from, which needs surface_ to be declared before width_ and height_.
SdlTexture::SdlTexture(SurfacePtr surface, std::string path, bool withSilhouette, bool smooth)
    : surface_(std::move(surface)),
      path_(std::move(path)),
      width_(surface_->w),
      height_(surface_->h),
      withSilhouette_(withSilhouette),
      smooth_(smooth) {}

// For a picture whose size is known ahead of its pixels: the file is decoded when they are first
// needed.
SdlTexture::SdlTexture(std::string path, int width, int height, bool withSilhouette)
    : path_(std::move(path)),
      width_(width),
      height_(height),
      withSilhouette_(withSilhouette),
      smooth_(false) {}

// Tries once. A failure stays in decodeError_ and is reported again without touching the file,
// while success leaves `error` empty.
bool SdlTexture::Decode(std::string& error) {
    if (!surface_ && decodeError_.empty()) {
        surface_ = SdlSurface::LoadRgba(path_, decodeError_);
        if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
            decodeError_ = path_ + ": the image changed size since it was first read";
            surface_.reset();
        }
    }
    error = decodeError_;
    return surface_ != nullptr;
}

bool SdlTexture::Readable(std::string& error) {
    return Decode(error);
}

SDL_Surface* SdlTexture::Pixels(bool white) {
    if (!surface_) {
        // Noted before Decode fills in the error, so a broken file is logged once and not on every
        // frame. A failure already found through Readable is not logged here.
        const bool firstTry = decodeError_.empty();
        std::string error;
        if (!Decode(error)) {
            if (firstTry) {
                Log::Error(error);
            }
            return nullptr;
        }
    }
    if (white && withSilhouette_ && !white_) {
        white_ = SdlSurface::Silhouette(surface_.get());
    }
    // If the silhouette is not wanted for this texture or could not be made, the ordinary pixels
    // are returned instead.
    return white && white_ ? white_.get() : surface_.get();
}

SdlTexture::~SdlTexture() {
    ReleaseGpu();
}

SDL_Texture* SdlTexture::Upload(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (!t) {
        // Get tries again on each call while there is no texture, so only the first failure is
        // logged.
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
    // An SDL texture works only with the renderer that made it, so those of the previous context
    // go first.
    if (ctx_.lock() != ctx) {
        ReleaseGpu();
        ctx_ = ctx;
    }
    if (white && withSilhouette_) {
        if (!gpuWhite_) {
            SDL_Surface* s = Pixels(true);
            gpuWhite_ = s ? Upload(ctx->renderer, s) : nullptr;
        }
        if (gpuWhite_) {
            ctx->uploaded.insert(this);
        }
        return gpuWhite_;
    }
    if (!gpu_) {
        SDL_Surface* s = Pixels(false);
        gpu_ = s ? Upload(ctx->renderer, s) : nullptr;
    }
    if (gpu_) {
        ctx->uploaded.insert(this);
    }
    return gpu_;
}

// The stretched pictures are forgotten before their source textures are destroyed, as the cache
// finds them by address. If the context is gone, the pointers are only cleared and nothing is
// destroyed through them. Calling this twice does no harm.
void SdlTexture::ReleaseGpu() {
    if (auto ctx = ctx_.lock()) {
        if (ctx->scaled) {
            ctx->scaled->Forget(gpu_);
            ctx->scaled->Forget(gpuWhite_);
        }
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
