/*
 * Turns canvas calls into SDL renderer calls and sends scaled textured copies through
 * ScaledCopyCache first. Copy and Geometry resolve a texture to its SDL counterpart for the shared
 * GpuContext, and fall back to SDL whenever the cache declines. Geometry passes indexed, textured
 * meshes to Quads, which picks out the quads that amount to plain copies and keeps the drawing
 * order of the rest. The renderer is borrowed: it must outlive the canvas, whose destructor still
 * releases textures on it.
 */
#include "platform/render/detail/SdlCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/detail/SdlTexture.h"

namespace df::detail {
namespace {
// Clamping first keeps the result within a byte, and rounding sends 0.5 to 128 (127.5 rounded up)
// rather than 127.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Whether the six indices at `q` are a quad that SDL's software renderer draws as a copy (corners
// top-left, top-right, bottom-right, bottom-left, split on the first diagonal, one colour, the
// texture's rectangle the same way round), and that copy as SDL works it out.
bool QuadAsCopy(const SDL_Vertex* v, int count, const int* q, int tw, int th, SDL_Rect& s,
                SDL_FRect& d, SDL_Color& c) {
    const int b = q[0];
    // Only the pattern b, b+1, b+2, b, b+2, b+3 passes, for example 4, 5, 6, 4, 6, 7. The range
    // test comes first because the vertices are read right after.
    if (b < 0 || b + 3 >= count || q[1] != b + 1 || q[2] != b + 2 || q[3] != b || q[4] != b + 2 ||
        q[5] != b + 3) {
        return false;
    }
    const SDL_Vertex& tl = v[b];
    const SDL_Vertex& tr = v[b + 1];
    const SDL_Vertex& br = v[b + 2];
    const SDL_Vertex& bl = v[b + 3];
    // Exact comparison is intended: a slightly slanted quad is not a copy. The negated tests also
    // reject empty and mirrored quads.
    if (tl.position.y != tr.position.y || tr.position.x != br.position.x ||
        br.position.y != bl.position.y || bl.position.x != tl.position.x ||
        !(br.position.x > tl.position.x) || !(br.position.y > tl.position.y)) {
        return false;
    }
    if (tl.tex_coord.y != tr.tex_coord.y || tr.tex_coord.x != br.tex_coord.x ||
        br.tex_coord.y != bl.tex_coord.y || bl.tex_coord.x != tl.tex_coord.x) {
        return false;
    }
    if (!SameColor(tl.color, tr.color) || !SameColor(tl.color, br.color) ||
        !SameColor(tl.color, bl.color)) {
        return false;
    }
    // The width is measured from the truncated left side, not from the exact one. With a 64 pixel
    // texture and u from 0.1 to 0.5, x is 6 (from 6.4) and the width is 32 - 6 = 26.
    s.x = static_cast<int>(tl.tex_coord.x * static_cast<float>(tw));
    s.y = static_cast<int>(tl.tex_coord.y * static_cast<float>(th));
    s.w = static_cast<int>(br.tex_coord.x * static_cast<float>(tw) - static_cast<float>(s.x));
    s.h = static_cast<int>(br.tex_coord.y * static_cast<float>(th) - static_cast<float>(s.y));
    d = {tl.position.x, tl.position.y, br.position.x - tl.position.x,
         br.position.y - tl.position.y};
    c = tl.color;
    return true;
}

// Compares indices, not positions: two corners at the same place under different indices do not
// count as shared.
bool SharesVertex(const int* a, int na, const int* b, int nb) {
    for (int i = 0; i < na; ++i) {
        for (int j = 0; j < nb; ++j) {
            if (a[i] == b[j]) {
                return true;
            }
        }
    }
    return false;
}
}  // namespace

// Passing the cache a null renderer is how stretched copies are turned off; it then declines every
// copy and active() is false.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer, bool stretchedCopies)
    : renderer_(renderer),
      gpu_(std::make_shared<GpuContext>()),
      scaled_(std::make_unique<ScaledCopyCache>(stretchedCopies ? renderer : nullptr)) {
    gpu_->renderer = renderer;
    gpu_->scaled = scaled_.get();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Textures are released while the context still names the renderer and the cache, since releasing
// one also drops its stretched pictures. The pointers are cleared afterwards because others may
// hold the context longer than the canvas lives; a texture asked to upload to it then gets null.
SdlCanvas::~SdlCanvas() {
    gpu_->ReleaseAll();
    gpu_->scaled = nullptr;
    scaled_->Clear();
    gpu_->renderer = nullptr;
}

SDL_Color SdlCanvas::ToSdl(Color c) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The cast gives null for a null pointer as well as for another kind of texture. Constness is cast
// away because Get uploads on first use and remembers the result.
SDL_Texture* SdlCanvas::Resolve(const Texture* t, bool white) {
    auto* sdl = dynamic_cast<const SdlTexture*>(t);
    if (!sdl) {
        return nullptr;
    }
    return const_cast<SdlTexture*>(sdl)->Get(gpu_, white);
}

SDL_Surface* SdlCanvas::PixelsOf(const Texture* t, bool white) {
    auto* sdl = dynamic_cast<const SdlTexture*>(t);
    return sdl ? const_cast<SdlTexture*>(sdl)->Pixels(white) : nullptr;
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
    // The other drawing code relies on the blend mode set in the constructor, so an opaque fill
    // must put it back.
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
    // These mods serve the two SDL calls below. The cache draws a different texture, the stretched
    // one, and therefore gets the colour as an argument.
    SDL_SetTextureColorMod(tex, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(tex, s.a);
    const SDL_Rect sr{src.x, src.y, src.w, src.h};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
        if (!scaled_->Copy(tex, PixelsOf(&t, white), sr, dst, s)) {
            SDL_RenderCopyF(renderer_, tex, &sr, &dst);
        }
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
        // Copy leaves its last tint on the texture, which would otherwise multiply into the
        // colours the vertices already carry.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_Surface* pixels = indices && scaled_->active() ? PixelsOf(t, white) : nullptr;
        if (pixels) {
            Quads(tex, pixels, v, count, indices, indexCount);
            ++drawCalls_;
            return;
        }
    }
    SDL_RenderGeometry(renderer_, tex, v, count, indices, indexCount);
    ++drawCalls_;
}

void SdlCanvas::Quads(SDL_Texture* tex, SDL_Surface* pixels, const SDL_Vertex* v, int count,
                      const int* indices, int indexCount) {
    // SDL pairs each triangle with the one before when they make such a quad; cutting the list
    // before a quad that shares no corner with the triangle before it keeps SDL's pairing.
    int pending = 0;  // the first index not drawn yet
    int i = 0;
    while (i + 6 <= indexCount) {
        SDL_Rect s{};
        SDL_FRect d{};
        SDL_Color c{};
        if (!QuadAsCopy(v, count, indices + i, pixels->w, pixels->h, s, d, c) ||
            (i >= 3 && SharesVertex(indices + i - 3, 3, indices + i, 6))) {
            // Advances by one triangle, not two, so a quad that follows a loose triangle is still
            // found.
            i += 3;
            continue;
        }
        // Whatever came earlier in the list must reach the target before this quad does. With a
        // loose triangle followed by a separate quad, i is 3 here: indices 0 to 2 are drawn, then
        // the quad is copied and pending becomes 9.
        if (i > pending) {
            SDL_RenderGeometry(renderer_, tex, v, count, indices + pending, i - pending);
            pending = i;
        }
        // When the cache declines, pending stays at i and the quad goes to SDL with the next batch
        // or with the tail after the loop.
        if (scaled_->Copy(tex, pixels, s, d, c)) {
            pending = i + 6;
        }
        i += 6;
    }
    if (indexCount > pending) {
        SDL_RenderGeometry(renderer_, tex, v, count, indices + pending, indexCount - pending);
    }
}

}  // namespace df::detail
