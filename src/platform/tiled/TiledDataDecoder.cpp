/*
 * Unpacks the tile numbers of a layer in up to three steps: base64 text to bytes, an optional
 * decompression, then four bytes to each GID. Decode() drives the other methods and stops at the
 * first one that returns false, passing its `problem` on. The expected byte count is worked out
 * from the cell count before anything is unpacked, so it serves both as the cap on decompression
 * and as the exact size the result must have. Nothing is kept between calls.
 */
#include "platform/tiled/TiledDataDecoder.h"

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <array>

namespace df {
namespace {

constexpr std::size_t kBytesPerGid = 4;
// The three marks are negative so that they cannot clash with the digit values 0 to 63 in the same
// table.
constexpr int kInvalid = -1;
constexpr int kPadding = -2;
constexpr int kSkip = -3;
// windowBits for inflateInit2: 15 is zlib's largest window, +16 asks for a gzip header.
constexpr int kZlibWindowBits = 15;
constexpr int kGzipWindowBits = 15 + 16;
// Output is collected in pieces of this size, so `out` grows with what the data really holds and
// the limit can be checked after each piece.
constexpr std::size_t kInflateChunk = 64 * 1024;

constexpr std::array<int, 256> MakeBase64Table() {
    std::array<int, 256> table{};
    for (int& entry : table) {
        entry = kInvalid;
    }
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    table[static_cast<unsigned char>('=')] = kPadding;
    // The XML format wraps its data in whitespace; tolerate it here too.
    for (char c : std::string_view(" \t\r\n")) {
        table[static_cast<unsigned char>(c)] = kSkip;
    }
    return table;
}

constexpr std::array<int, 256> kBase64Table = MakeBase64Table();

}  // namespace

// Collects six bits per character and emits a byte whenever eight or more are waiting. "AQAAAA=="
// carries 6 * 6 = 36 bits: four bytes (1, 0, 0, 0), with four filler bits left over and dropped.
// Empty text decodes to no bytes and succeeds.
bool TiledDataDecoder::DecodeBase64(std::string_view text, std::vector<std::uint8_t>& out,
                                    std::string& problem) {
    // An upper bound, trimmed to `written` at the end. The + 3 covers a last group of fewer than
    // four characters: 7 characters give room for 6 bytes and need 5.
    out.resize(text.size() / 4 * 3 + 3);
    std::size_t written = 0;
    std::uint32_t bits = 0;
    int bitCount = 0;
    bool padded = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int value = kBase64Table[static_cast<unsigned char>(text[i])];
        if (value == kSkip) {
            continue;
        }
        if (value == kPadding) {
            padded = true;
            continue;
        }
        // Once a '=' has been seen, only more padding or whitespace may follow, so a data
        // character after it is refused as well.
        if (value == kInvalid || padded) {
            problem = "base64 data has an invalid character at offset " + std::to_string(i);
            return false;
        }
        // Bits already emitted stay in the upper part of `bits` and are shifted out in time; the
        // 0xFF mask below keeps them out of the next byte.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out[written++] = static_cast<std::uint8_t>((bits >> bitCount) & 0xFFu);
        }
    }
    out.resize(written);
    // Six leftover bits cannot come from whole bytes.
    if (bitCount >= 6) {
        problem = "base64 data is cut off";
        return false;
    }
    return true;
}

// Runs inflate() over the whole input with a fresh output chunk each round. Z_OK means there may
// be more to come, and anything else ends the loop; only Z_STREAM_END counts as success. Each way
// out after a successful inflateInit2 has to call inflateEnd, or zlib's state leaks.
bool TiledDataDecoder::Inflate(const std::vector<std::uint8_t>& in, bool gzip, std::size_t limit,
                               std::vector<std::uint8_t>& out, std::string& problem) {
    const char* format = gzip ? "gzip" : "zlib";
    z_stream stream{};
    if (inflateInit2(&stream, gzip ? kGzipWindowBits : kZlibWindowBits) != Z_OK) {
        problem = std::string(format) + " decompression could not start";
        return false;
    }
    out.clear();
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    std::array<std::uint8_t, kInflateChunk> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Checked before the append, so `out` never holds more than `limit` bytes however far the
        // data would expand.
        if (out.size() + produced > limit) {
            inflateEnd(&stream);
            problem = std::string(format) + " data inflates to more than " + std::to_string(limit) +
                      " bytes, expected " + std::to_string(limit);
            return false;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    }
    const char* detail = stream.msg;
    inflateEnd(&stream);
    if (status == Z_STREAM_END) {
        return true;
    }
    // Z_BUF_ERROR: the input ran out before the stream's end.
    if (status == Z_BUF_ERROR) {
        problem = std::string(format) + " data is cut off";
    } else {
        problem = std::string(format) + " data is damaged";
        if (detail != nullptr) {
            problem += std::string(" (") + detail + ")";
        }
    }
    return false;
}

bool TiledDataDecoder::Unzstd(const std::vector<std::uint8_t>& in, std::size_t limit,
                              std::vector<std::uint8_t>& out, std::string& problem) {
    // One byte of room past the limit tells "too much" apart from "exactly enough".
    out.resize(limit + 1);
    // Data one byte over the limit still fits and is caught by the `produced > limit` test below;
    // anything larger makes zstd report dstSize_tooSmall. Both end in the same message.
    const std::size_t produced = ZSTD_decompress(out.data(), out.size(), in.data(), in.size());
    if (ZSTD_isError(produced) != 0) {
        out.clear();
        switch (ZSTD_getErrorCode(produced)) {
            case ZSTD_error_dstSize_tooSmall:
                problem = "zstd data inflates to more than " + std::to_string(limit) +
                          " bytes, expected " + std::to_string(limit);
                break;
            case ZSTD_error_srcSize_wrong:
                problem = "zstd data is cut off";
                break;
            default:
                problem = std::string("zstd data is damaged (") + ZSTD_getErrorName(produced) + ")";
                break;
        }
        return false;
    }
    if (produced > limit) {
        out.clear();
        problem = "zstd data inflates to more than " + std::to_string(limit) + " bytes, expected " +
                  std::to_string(limit);
        return false;
    }
    out.resize(produced);
    return true;
}

// `gids` is touched only after the bytes have passed every check, so a failed call leaves it as it
// was. An empty `compression` means the base64 holds the GIDs directly.
bool TiledDataDecoder::Decode(std::string_view base64, std::string_view compression,
                              std::size_t count, std::vector<std::uint32_t>& gids,
                              std::string& problem) {
    std::vector<std::uint8_t> bytes;
    if (!DecodeBase64(base64, bytes, problem)) {
        return false;
    }
    // A layer of 100 cells must come to exactly 400 bytes, whichever way it was packed.
    const std::size_t expected = count * kBytesPerGid;
    if (compression == "zlib" || compression == "gzip") {
        std::vector<std::uint8_t> inflated;
        if (!Inflate(bytes, compression == "gzip", expected, inflated, problem)) {
            return false;
        }
        // Inflate() only refuses too much data, so a stream that ends properly but holds too few
        // bytes has to be caught here.
        if (inflated.size() != expected) {
            problem = std::string(compression) + " data inflates to " +
                      std::to_string(inflated.size()) + " bytes, expected " +
                      std::to_string(expected);
            return false;
        }
        bytes = std::move(inflated);
    } else if (compression == "zstd") {
        std::vector<std::uint8_t> inflated;
        if (!Unzstd(bytes, expected, inflated, problem)) {
            return false;
        }
        if (inflated.size() != expected) {
            problem = "zstd data inflates to " + std::to_string(inflated.size()) +
                      " bytes, expected " + std::to_string(expected);
            return false;
        }
        bytes = std::move(inflated);
    } else if (!compression.empty()) {
        problem = "compression \"" + std::string(compression) + "\" is not supported";
        return false;
    } else if (bytes.size() != expected) {
        problem = "base64 data decodes to " + std::to_string(bytes.size()) + " bytes, expected " +
                  std::to_string(expected);
        return false;
    }
    gids.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* b = &bytes[i * kBytesPerGid];
        // Assembled byte by byte so that the result does not depend on the machine's byte order or
        // on alignment: 01 00 00 80 gives 0x80000001, GID 1 with the top flag bit set.
        gids[i] = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                  (static_cast<std::uint32_t>(b[2]) << 16) |
                  (static_cast<std::uint32_t>(b[3]) << 24);
    }
    return true;
}

}  // namespace df
