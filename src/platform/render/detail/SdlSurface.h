#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace df::detail {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Every surface the module keeps is 32-bit ARGB, the format SDL's software blitters and texture
// uploads handle fastest; these helpers make and convert them.
class SdlSurface {
  public:
    static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

    static SurfacePtr Create(int width, int height);
    // A PNG (or any format SDL_image reads) as ARGB; null with "path: problem" in `error`.
    static SurfacePtr LoadRgba(const std::string& path, std::string& error);
    // The size a PNG file's header gives, read without decoding it; false for a file that
    // cannot be opened or is not a PNG.
    static bool PngSize(const std::string& path, int& width, int& height);
    // Takes ownership of `s` and returns it in the module's format.
    static SurfacePtr Convert(SDL_Surface* s);
    // The same alpha, every colour white: the look of a sprite flashing white.
    static SurfacePtr Silhouette(SDL_Surface* s);
    static SurfacePtr FromImage(const Image& image);
    static Image ToImage(SDL_Surface* s);
};

}  // namespace df::detail
