#include "platform/render/detail/SdlCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/detail/SdlTexture.h"

namespace df::detail {
namespace {
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer)
    : renderer_(renderer), gpu_(std::make_shared<GpuContext>()) {
    gpu_->renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() {
    gpu_->ReleaseAll();
    gpu_->renderer = nullptr;
}

SDL_Color SdlCanvas::ToSdl(Color c) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_Texture* SdlCanvas::Resolve(const Texture* t, bool white) {
    auto* sdl = dynamic_cast<const SdlTexture*>(t);
    if (!sdl) {
        return nullptr;
    }
    return const_cast<SdlTexture*>(sdl)->Get(gpu_, white);
}

void SdlCanvas::Clear(Color c) {
    const SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
    SDL_RenderClear(renderer_);
    ++drawCalls_;
}

void SdlCanvas::FillRect(const Rect& r, Color c) {
    const SDL_Color s = ToSdl(c);
    if (s.a == 0) {
        return;
    }
    // An opaque fill needs no blending, which the software renderer does far faster.
    SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    const SDL_FRect fr{r.x, r.y, r.width, r.height};
    SDL_RenderFillRectF(renderer_, &fr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void SdlCanvas::Copy(const Texture& t, const RectInt& src, const SDL_FRect& dst, Color c,
                     bool flipX, bool flipY, bool white) {
    SDL_Texture* tex = Resolve(&t, white);
    if (!tex) {
        return;
    }
    const SDL_Color s = ToSdl(c);
    if (s.a == 0) {
        return;
    }
    SDL_SetTextureColorMod(tex, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(tex, s.a);
    const SDL_Rect sr{src.x, src.y, src.w, src.h};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
        SDL_RenderCopyF(renderer_, tex, &sr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, tex, &sr, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++drawCalls_;
}

void SdlCanvas::Geometry(const Texture* t, const SDL_Vertex* v, int count, const int* indices,
                         int indexCount, bool white) {
    if (count <= 0) {
        return;
    }
    SDL_Texture* tex = nullptr;
    if (t) {
        tex = Resolve(t, white);
        if (!tex) {
            return;
        }
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(renderer_, tex, v, count, indices, indexCount);
    ++drawCalls_;
}

}  // namespace df::detail
