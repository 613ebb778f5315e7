#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

namespace df::artgen {

// Encodes RGBA8 PNGs with zlib. No timestamps or text chunks, so equal canvases give equal
// bytes on every run.
class PngWriter {
  public:
    static std::vector<std::uint8_t> Encode(const Canvas& canvas);
    // Throws ArtError naming the path when the file cannot be written.
    static void Write(const std::string& path, const Canvas& canvas);
};

}  // namespace df::artgen
