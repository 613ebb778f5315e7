/*
 * Replaces scaled nearest-neighbour copies on SDL's software renderer with unscaled blits of
 * pictures stretched here. Copy first checks the texture, its pixels, the rectangles and the
 * renderer's state, then either finds or makes a kept picture, or stretches the visible part into
 * the scratch texture. Stretch fills both kinds and Draw puts them on the target. When Copy
 * returns false nothing has been drawn, so the caller must still draw the copy. keptPixels_ has to
 * equal the summed areas of the entries in kept_, and Forget must run before a source texture is
 * destroyed, because the keys hold its bare address.
 */
#include "platform/render/detail/ScaledCopyCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace df::detail {
namespace {
// Beyond this SDL's 16.16 steps could overflow; such copies stay with SDL.
constexpr int kMaxSide = 16384;

// Casting a float to int is undefined for NaN, infinity and values beyond int's range, so Copy
// asks this before it truncates the destination.
bool Representable(float v) {
    return std::isfinite(v) && std::fabs(v) < 1e6f;
}
}  // namespace

// Mixes in the same fields that operator== compares, so equal keys hash alike. The arithmetic is
// unsigned and simply wraps.
std::size_t ScaledCopyCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) {
        h = h * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(v));
    }
    return h;
}

// With a null renderer, or when SDL cannot describe it, software_ stays false and Copy turns down
// each call at its first test.
ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

ScaledCopyCache::~ScaledCopyCache() {
    Clear();
}

// Leaves the cache empty but usable: later copies build their pictures and the scratch texture
// again. The renderer must still exist, since its textures are destroyed here.
void ScaledCopyCache::Clear() {
    for (auto& [key, picture] : kept_) {
        SDL_DestroyTexture(picture.texture);
    }
    kept_.clear();
    keptPixels_ = 0;
    if (scratch_) {
        SDL_DestroyTexture(scratch_);
        scratch_ = nullptr;
    }
    scratchW_ = scratchH_ = 0;
}

// SDL may give a later texture the address of a destroyed one, and a picture left under that
// address would then be drawn for the wrong source. One texture can have many entries, one for
// each source rectangle and size, so the whole map is walked.
void ScaledCopyCache::Forget(SDL_Texture* texture) {
    if (!texture) {
        return;
    }
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->first.texture == texture) {
            keptPixels_ -=
                static_cast<std::size_t>(it->first.w) * static_cast<std::size_t>(it->first.h);
            SDL_DestroyTexture(it->second.texture);
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

bool ScaledCopyCache::TargetSize(int& w, int& h) const {
    // Only the plain case: canvas units are target pixels and nothing clips but the target.
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (sx != 1.0f || sy != 1.0f || SDL_RenderIsClipEnabled(renderer_)) {
        return false;
    }
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        if (SDL_QueryTexture(target, nullptr, nullptr, &w, &h) != 0) {
            return false;
        }
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        return false;
    }
    // A viewport that is offset or smaller than the target would shift or clip the copy, which the
    // edge arithmetic in Copy does not account for.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    return viewport.x == 0 && viewport.y == 0 && viewport.w == w && viewport.h == h;
}

ScaledCopyCache::Alpha ScaledCopyCache::Stretch(SDL_Surface* pixels, const SDL_Rect& src, int w,
                                                int h, int x0, int y0, int cw, int ch, void* out,
                                                int pitch) {
    // SDL's nearest stretch: 16.16 steps, each sample taken half a step in.
    const Uint32 incX = (static_cast<Uint32>(src.w) << 16) / static_cast<Uint32>(w);
    const Uint32 incY = (static_cast<Uint32>(src.h) << 16) / static_cast<Uint32>(h);
    // Scaled up, neighbouring columns repeat a source pixel: runs of (source x, count).
    runs_.clear();
    for (int c = 0; c < cw; ++c) {
        // Counting from x0 rather than from zero makes a partial stretch pick the same source
        // pixels as the full one would at those columns.
        const Uint32 pos = incX / 2 + static_cast<Uint32>(x0 + c) * incX;
        const int sx = src.x + static_cast<int>(pos >> 16);
        if (!runs_.empty() && runs_.back().first == sx) {
            ++runs_.back().second;
        } else {
            runs_.emplace_back(sx, 1);
        }
    }
    const Uint32 amask = pixels->format->Amask;
    Uint32 all = ~0u;  // the alpha bits every pixel has
    bool mixed = false;
    int lastY = -1;
    for (int r = 0; r < ch; ++r) {
        const Uint32 pos = incY / 2 + static_cast<Uint32>(y0 + r) * incY;
        const int sy = src.y + static_cast<int>(pos >> 16);
        auto* to = static_cast<Uint8*>(out) + r * pitch;
        // lastY starts at -1, which no source row equals, so the first row is always sampled and
        // there is a row above to copy from. Skipping the alpha tally is fine here, as the same
        // pixels were already counted.
        if (sy == lastY) {
            // Rows repeat the same way: the row above is this one.
            std::memcpy(to, to - pitch, static_cast<std::size_t>(cw) * sizeof(Uint32));
            continue;
        }
        lastY = sy;
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(pixels->pixels) + sy * pixels->pitch);
        auto* px = reinterpret_cast<Uint32*>(to);
        for (const auto& [sx, count] : runs_) {
            const Uint32 p = row[sx];
            const Uint32 a = p & amask;
            all &= a;
            mixed |= a != 0 && a != amask;
            for (int k = 0; k < count; ++k) {
                *px++ = p;
            }
        }
    }
    // A format without an alpha mask counts as opaque. Otherwise one sampled pixel lacking any
    // alpha bit clears that bit in `all`. Only the pixels sampled matter, so a source with soft
    // edges can still give an opaque picture.
    if (amask == 0 || (all & amask) == amask) {
        return Alpha::Opaque;
    }
    return mixed ? Alpha::Mixed : Alpha::ClearOrOpaque;
}

// Makes the whole stretched picture and enters it under `key`, which must not be in kept_ yet or
// its area would be counted twice. Null when SDL cannot create or lock the texture, with nothing
// kept. The returned pointer is good until the entry is erased.
ScaledCopyCache::Picture* ScaledCopyCache::Keep(const Key& key, SDL_Surface* pixels,
                                                const SDL_Rect& src, Uint32 format) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, key.w, key.h);
    if (!t) {
        return nullptr;
    }
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &out, &pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    Picture p;
    p.texture = t;
    p.alpha = Stretch(pixels, src, key.w, key.h, 0, 0, key.w, key.h, out, pitch);
    SDL_UnlockTexture(t);
    keptPixels_ += static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
    Picture& kept = kept_[key] = p;
    if (keptPixels_ > kBudgetPixels) {
        // Evict stops at a picture stamped with the current draw, so stamping first keeps the new
        // one from being thrown out before Copy has drawn it.
        kept.lastDrawn = draws_;
        Evict();
        return &kept_.at(key);
    }
    return &kept;
}

// Going well below the budget, from 4194304 to 3145728 pixels, leaves room for a number of new
// pictures before the sort is needed again. The keys are copied out first because the loop erases
// from the map.
void ScaledCopyCache::Evict() {
    // Down to three quarters, the least recently drawn first.
    std::vector<std::pair<std::uint64_t, Key>> order;
    order.reserve(kept_.size());
    for (const auto& [key, picture] : kept_) {
        order.emplace_back(picture.lastDrawn, key);
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [drawn, key] : order) {
        if (keptPixels_ <= kBudgetPixels / 4 * 3 || drawn == draws_) {
            break;
        }
        auto it = kept_.find(key);
        keptPixels_ -= static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
        SDL_DestroyTexture(it->second.texture);
        kept_.erase(it);
    }
}

// Grows but never shrinks while creation succeeds: with 300x200 held and 400x100 wanted, the new
// texture is 400x200, so alternating shapes do not recreate it each time. If creation fails the
// sizes go back to zero and null is returned.
SDL_Texture* ScaledCopyCache::Scratch(Uint32 format, int w, int h) {
    if (scratch_ && (scratchFormat_ != format || scratchW_ < w || scratchH_ < h)) {
        SDL_DestroyTexture(scratch_);
        scratch_ = nullptr;
    }
    if (!scratch_) {
        const int sw = std::max(w, scratchW_);
        const int sh = std::max(h, scratchH_);
        scratch_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, sw, sh);
        scratchFormat_ = format;
        scratchW_ = scratch_ ? sw : 0;
        scratchH_ = scratch_ ? sh : 0;
    }
    return scratch_;
}

void ScaledCopyCache::Draw(SDL_Texture* picture, Alpha alpha, SDL_BlendMode blend, SDL_Color mod,
                           const SDL_Rect& part, const SDL_FRect& dst) {
    // A blend of opaque pixels at full strength is a copy, which SDL does far faster.
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const bool copy = alpha == Alpha::Opaque && plain && blend == SDL_BLENDMODE_BLEND;
    // Blend mode and mods stay on a texture between draws, and the same picture may come back with
    // other values, so they are set each time.
    SDL_SetTextureBlendMode(picture, copy ? SDL_BLENDMODE_NONE : blend);
    SDL_SetTextureColorMod(picture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(picture, mod.a);
    SDL_RenderCopyF(renderer_, picture, &part, &dst);
    ++drawn_;
}

bool ScaledCopyCache::Copy(SDL_Texture* texture, SDL_Surface* pixels, const SDL_Rect& src,
                           const SDL_FRect& dst, SDL_Color mod) {
    if (!software_ || !texture || !pixels) {
        return false;
    }
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 ||
        SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeNearest ||
        SDL_GetTextureBlendMode(texture, &blend) != 0) {
        return false;
    }
    // The surface must hold exactly the texture's pixels, four bytes each.
    if (pixels->format->format != format || SDL_BYTESPERPIXEL(format) != 4 ||
        SDL_ISPIXELFORMAT_INDEXED(format) || pixels->w != tw || pixels->h != th ||
        SDL_MUSTLOCK(pixels)) {
        return false;
    }
    // Stretch indexes the surface without checks of its own, so the source must lie wholly inside
    // it.
    if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > tw ||
        src.y + src.h > th || src.w > kMaxSide || src.h > kMaxSide) {
        return false;
    }
    if (!Representable(dst.x) || !Representable(dst.y) || !Representable(dst.w) ||
        !Representable(dst.h)) {
        return false;
    }
    int targetW = 0, targetH = 0;
    if (!TargetSize(targetW, targetH)) {
        return false;
    }
    // SDL truncates each of the destination's numbers to whole pixels.
    const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                         static_cast<int>(dst.h)};
    // A copy that keeps its size has nothing to stretch, and one that truncates to zero has
    // nothing to show; both are SDL's to handle.
    if (whole.w <= 0 || whole.h <= 0 || whole.w > kMaxSide || whole.h > kMaxSide ||
        (whole.w == src.w && whole.h == src.h)) {
        return false;
    }
    const SDL_Rect target{0, 0, targetW, targetH};
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&whole, &target, &visible)) {
        return false;
    }
    const bool edge =
        whole.x < 0 || whole.y < 0 || whole.x + whole.w > targetW || whole.y + whole.h > targetH;
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    // Advanced before Keep runs, so that the picture used by this call carries the newest stamp.
    ++draws_;
    if (static_cast<long long>(whole.w) * whole.h <= kMaxKeptPixels) {
        const Key key{texture, src.x, src.y, src.w, src.h, whole.w, whole.h};
        auto it = kept_.find(key);
        Picture* p = it != kept_.end() ? &it->second : Keep(key, pixels, src, format);
        if (!p) {
            return false;
        }
        p->lastDrawn = draws_;
        // The picture stays in the cache even when it is refused here. Its alpha class is then
        // known, so the next identical call is turned down without stretching again, and the
        // picture is ready if the copy later crosses the edge.
        if (!edge && (p->alpha == Alpha::Mixed || !plain)) {
            return false;
        }
        Draw(p->texture, p->alpha, blend, mod, SDL_Rect{0, 0, whole.w, whole.h}, dst);
        return true;
    }
    if (!edge) {
        return false;
    }
    SDL_Texture* scratch = Scratch(format, visible.w, visible.h);
    if (!scratch) {
        return false;
    }
    const SDL_Rect part{0, 0, visible.w, visible.h};
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch, &part, &out, &pitch) != 0) {
        return false;
    }
    // The offsets say how far the visible part lies inside the full stretch. A 400 wide
    // destination at x = -100 on a 1280 wide target is visible from 0 to 300, so 300 columns are
    // made starting at column 100.
    const Alpha alpha = Stretch(pixels, src, whole.w, whole.h, visible.x - whole.x,
                                visible.y - whole.y, visible.w, visible.h, out, pitch);
    SDL_UnlockTexture(scratch);
    const SDL_FRect at{static_cast<float>(visible.x), static_cast<float>(visible.y),
                       static_cast<float>(visible.w), static_cast<float>(visible.h)};
    Draw(scratch, alpha, blend, mod, part, at);
    return true;
}

}  // namespace df::detail
