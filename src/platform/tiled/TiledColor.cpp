/*
 * Turns Tiled's hex colour strings into RGBA floats: each pair of digits becomes one channel, and
 * `out` is written only once the whole string has been accepted.
 */
#include "platform/tiled/TiledColor.h"

#include <array>

namespace df {
namespace {

constexpr std::size_t kRgbDigits = 6;
constexpr std::size_t kArgbDigits = 8;
constexpr float kChannelMax = 255.0f;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool TiledColor::Parse(std::string_view text, TiledColor& out) {
    if (text.empty() || text.front() != '#') {
        return false;
    }
    const std::string_view digits = text.substr(1);
    if (digits.size() != kRgbDigits && digits.size() != kArgbDigits) {
        return false;
    }
    std::array<float, 4> channels{};
    const std::size_t count = digits.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = HexDigit(digits[2 * i]);
        const int low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[i] = static_cast<float>(high * 16 + low) / kChannelMax;
    }
    if (count == 3) {
        out = {channels[0], channels[1], channels[2], 1.0f};
    } else {
        // Eight digits put alpha first, so the channels shift by one: "#80FF0000" fills them with
        // {0.502, 1, 0, 0} and comes out as r 1, g 0, b 0, a 0.502.
        out = {channels[1], channels[2], channels[3], channels[0]};
    }
    return true;
}

}  // namespace df
