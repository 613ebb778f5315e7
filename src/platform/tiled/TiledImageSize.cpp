/*
 * Finds an image's size from the first 24 bytes of a PNG, without decoding any pixels. `width` and
 * `height` are set only on success.
 */
#include "platform/tiled/TiledImageSize.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string_view>

namespace df {
namespace {

// The signature, then the IHDR chunk: its length, its name, width and height (big-endian).
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kHeaderChunk = "IHDR";
// Offsets follow from the layout above: 8 signature bytes and a 4-byte length put the name at 12,
// the width at 16 and the height at 20, ending at 24.
constexpr std::size_t kChunkNameAt = 12;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;
constexpr std::size_t kHeaderBytes = 24;

std::uint32_t BigEndian(const std::array<char, kHeaderBytes>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast stops a byte of 0x80 or more from being sign-extended over the higher bits.
        // Bytes 00 00 01 00 give 256.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

}  // namespace

bool TiledImageSize::Read(const std::string& path, int& width, int& height, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return false;
    }
    std::array<char, kHeaderBytes> bytes{};
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string_view head(bytes.data(), static_cast<std::size_t>(in.gcount()));
    // The length test comes first because a shorter file leaves `head` too small for the later
    // substr calls.
    if (head.size() < kHeaderBytes || head.substr(0, kPngSignature.size()) != kPngSignature ||
        head.substr(kChunkNameAt, kHeaderChunk.size()) != kHeaderChunk) {
        problem = "is not a PNG, whose size could be read";
        return false;
    }
    const std::uint32_t w = BigEndian(bytes, kWidthAt);
    const std::uint32_t h = BigEndian(bytes, kHeightAt);
    constexpr auto kLargest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) {
        problem = "has a broken PNG header";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace df
