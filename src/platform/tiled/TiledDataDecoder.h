#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace df {

// Turns a tile layer's base64 "data" (optionally zlib-, gzip- or zstd-compressed) into raw GIDs.
class TiledDataDecoder {
  public:
    // Fills `gids` with exactly `count` little-endian GIDs, flag bits still set. On failure
    // returns false and `problem` says what is wrong with the data.
    static bool Decode(std::string_view base64, std::string_view compression, std::size_t count,
                       std::vector<std::uint32_t>& gids, std::string& problem);

    static bool DecodeBase64(std::string_view text, std::vector<std::uint8_t>& out,
                             std::string& problem);
    // Inflates zlib (`gzip` false) or gzip data, refusing to produce more than `limit` bytes.
    static bool Inflate(const std::vector<std::uint8_t>& in, bool gzip, std::size_t limit,
                        std::vector<std::uint8_t>& out, std::string& problem);
    // Unpacks zstd data, refusing to produce more than `limit` bytes.
    static bool Unzstd(const std::vector<std::uint8_t>& in, std::size_t limit,
                       std::vector<std::uint8_t>& out, std::string& problem);
};

}  // namespace df
