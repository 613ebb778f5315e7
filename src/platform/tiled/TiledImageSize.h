#pragma once

#include <string>

namespace df {

// The pixel size of an image file, for tilesets old enough not to write it: Tiled before 1.0
// left out an image's size and a tileset's "columns" and "tilecount", and worked them out from
// the image.
class TiledImageSize {
  public:
    // Reads a PNG's header; false, with `problem` saying why, for anything else.
    static bool Read(const std::string& path, int& width, int& height, std::string& problem);
};

}  // namespace df
