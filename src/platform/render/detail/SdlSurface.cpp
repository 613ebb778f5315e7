/*
 * Creates, loads and converts the 32-bit surfaces that textures are made from, and reads a PNG's
 * size without decoding it. LoadRgba hands what SDL_image gives it to Convert, and the remaining
 * functions walk the pixels row by row. Rows are found through the pitch, which may be larger than
 * width * 4. Returned surfaces are owned by the caller, and null means failure.
 */
#include "platform/render/detail/SdlSurface.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace df::detail {

SurfacePtr SdlSurface::Create(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
}

// `owned` takes the surface at once, so the original is freed on every path that does not return
// it, including a failed conversion. Null input gives null.
SurfacePtr SdlSurface::Convert(SDL_Surface* s) {
    SurfacePtr owned(s);
    if (!s) {
        return nullptr;
    }
    if (s->format->format == kFormat) {
        return owned;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(s, kFormat, 0));
}

SurfacePtr SdlSurface::LoadRgba(const std::string& path, std::string& error) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        error = path + ": cannot read the image: " + IMG_GetError();
        return nullptr;
    }
    SurfacePtr s = Convert(raw);
    if (!s) {
        error = path + ": cannot convert the image: " + SDL_GetError();
    }
    return s;
}

// `width` and `height` are written only on success, so a caller's values survive a failure.
bool SdlSurface::PngSize(const std::string& path, int& width, int& height) {
    // The signature, then the header chunk: length 13, "IHDR", width and height big-endian.
    constexpr Uint8 kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr size_t kHeaderBytes = 24;
    Uint8 head[kHeaderBytes];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    const size_t got = std::fread(head, 1, kHeaderBytes, f);
    std::fclose(f);
    // The chunk type sits at byte 12, after 8 bytes of signature and 4 of chunk length. A file
    // shorter than 24 bytes fails the count before its bytes are looked at.
    if (got != kHeaderBytes || std::memcmp(head, kSignature, sizeof(kSignature)) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        return false;
    }
    // Most significant byte first: 00 00 05 00 gives 5 << 8 = 1280.
    const auto u32 = [&head](size_t at) {
        return (Uint32{head[at]} << 24) | (Uint32{head[at + 1]} << 16) |
               (Uint32{head[at + 2]} << 8) | Uint32{head[at + 3]};
    };
    const Uint32 w = u32(16);
    const Uint32 h = u32(20);
    // The bound of 16777216 also ensures that the casts to int below cannot overflow.
    constexpr Uint32 kLargest = 1u << 24;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The masks assume the module's ARGB layout, so `s` must already be in kFormat. Fully clear pixels
// turn white too but keep zero alpha.
SurfacePtr SdlSurface::Silhouette(SDL_Surface* s) {
    SurfacePtr out = Create(s->w, s->h);
    if (!out) {
        return nullptr;
    }
    SDL_LockSurface(s);
    SDL_LockSurface(out.get());
    constexpr Uint32 kWhite = 0x00FFFFFFu;
    constexpr Uint32 kAlpha = 0xFF000000u;
    for (int y = 0; y < s->h; ++y) {
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < s->w; ++x) {
            dst[x] = (src[x] & kAlpha) | kWhite;
        }
    }
    SDL_UnlockSurface(out.get());
    SDL_UnlockSurface(s);
    return out;
}

SurfacePtr SdlSurface::FromImage(const Image& image) {
    SurfacePtr s = Create(image.width(), image.height());
    if (!s) {
        return nullptr;
    }
    SDL_LockSurface(s.get());
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < image.width(); ++x) {
            const Image::Pixel p = image.At(x, y);
            // Mapping through the surface's format puts the channels in its order, whatever the
            // layout of Image::Pixel.
            row[x] = SDL_MapRGBA(s->format, p.r, p.g, p.b, p.a);
        }
    }
    SDL_UnlockSurface(s.get());
    return s;
}

// Pixels are read as 32-bit values but decoded by the surface's own format, so another 32-bit
// channel order works as well. `s` must not be null.
Image SdlSurface::ToImage(SDL_Surface* s) {
    Image image(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Image::Pixel p;
            SDL_GetRGBA(row[x], s->format, &p.r, &p.g, &p.b, &p.a);
            image.Set(x, y, p);
        }
    }
    SDL_UnlockSurface(s);
    return image;
}

}  // namespace df::detail
