#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace df::detail {

// Writes 8-bit RGBA PNG files with zlib at a low compression level: every row is stored as
// its difference from the row above, which turns the large flat areas of a game frame into
// long runs of zeros that even the fastest level packs well. A 1280x720 screenshot takes a few
// milliseconds instead of tens.
class PngWriter {
  public:
    // Fills `rgba` with the width * 4 bytes of row `y` (top row first).
    using RowSource = std::function<void(int y, std::uint8_t* rgba)>;

    // False, with the problem in `error`, when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const RowSource& row,
                      std::string& error);
};

}  // namespace df::detail
