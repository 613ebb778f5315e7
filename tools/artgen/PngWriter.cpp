/*
 * Turns a canvas into the bytes of a PNG and can store them on disk. Encode copies the pixels into
 * a raw RGBA buffer, filters it row by row, compresses the whole filtered stream with zlib and
 * wraps it in chunks. Write calls Encode first and opens the file afterwards, so an encoding
 * failure leaves an existing file untouched. Both report failure by throwing ArtError.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "ArtError.h"

namespace df::artgen {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kFilterCount = 5;

// Appends the most significant byte first, the order PNG uses for its numbers: 32 becomes 0, 0, 0,
// 32.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Appends length, type, data and checksum. The length counts the data alone, but the checksum
// covers type and data, hence the remembered offset and the extra 4.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4],
              const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(data.size() + 4));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. Ties must go
// to a, then b, because a decoder repeats the same choice. With a = 10, b = 20, c = 10 the
// estimate is 20, so b is returned.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// Filters one scanline with each PNG filter and keeps the one with the smallest sum of
// magnitudes, the usual heuristic for good compression.
void FilterRow(const std::uint8_t* row, const std::uint8_t* prev, size_t len,
               std::vector<std::uint8_t>& out) {
    std::array<std::vector<std::uint8_t>, kFilterCount> candidates;
    long bestScore = -1;
    int best = 0;
    for (int f = 0; f < kFilterCount; ++f) {
        std::vector<std::uint8_t>& c = candidates[static_cast<size_t>(f)];
        c.resize(len);
        long score = 0;
        for (size_t i = 0; i < len; ++i) {
            // Neighbours are taken from the unfiltered rows, and those outside the image count as
            // 0. Left means the same channel of the previous pixel, four bytes back.
            const int a = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
            const int b = prev ? prev[i] : 0;
            const int cc = (prev && i >= kBytesPerPixel) ? prev[i - kBytesPerPixel] : 0;
            int predicted = 0;
            switch (f) {
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    // Added as ints, so the sum cannot wrap at 256 before it is halved.
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, cc);
                    break;
                default:
                    break;
            }
            // The difference wraps modulo 256, and a decoder's addition wraps back. The score
            // reads the byte as signed, so a difference of -6, stored as 250, costs 6.
            c[i] = static_cast<std::uint8_t>(row[i] - predicted);
            score += c[i] < 128 ? c[i] : 256 - c[i];
        }
        // The negative start lets filter 0 set the first score; on a tie the lower filter number
        // stays.
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = f;
        }
    }
    // Each row is preceded by the number of its filter, which is why Encode reserves one extra
    // byte per row.
    out.push_back(static_cast<std::uint8_t>(best));
    const auto& chosen = candidates[static_cast<size_t>(best)];
    out.insert(out.end(), chosen.begin(), chosen.end());
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(const Canvas& canvas) {
    const int w = canvas.Width();
    const int h = canvas.Height();
    const size_t rowLen = static_cast<size_t>(w) * kBytesPerPixel;
    std::vector<std::uint8_t> raw(rowLen * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color c = canvas.At(x, y);
            std::uint8_t* p = &raw[static_cast<size_t>(y) * rowLen + static_cast<size_t>(x) * 4];
            // Clear pixels are stored as zero so invisible colour never varies.
            if (c.a == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
            } else {
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
    }
    std::vector<std::uint8_t> filtered;
    filtered.reserve(raw.size() + static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = &raw[static_cast<size_t>(y) * rowLen];
        FilterRow(row, y > 0 ? row - rowLen : nullptr, rowLen, filtered);
    }
    // Holds the worst-case size going in; compress2 replaces it with the real size, and the buffer
    // is then cut to that.
    uLongf packedLen = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> packed(packedLen);
    if (compress2(packed.data(), &packedLen, filtered.data(), static_cast<uLong>(filtered.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw ArtError("png: zlib could not compress the image");
    }
    packed.resize(packedLen);

    // The fixed signature that opens a PNG file.
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(w));
    PutU32(header, static_cast<std::uint32_t>(h));
    constexpr std::uint8_t kBitDepth = 8;
    constexpr std::uint8_t kColourTypeRgba = 6;
    // The three zeros select the standard compression method, the standard filter method and no
    // interlacing.
    header.insert(header.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

void PngWriter::Write(const std::string& path, const Canvas& canvas) {
    const std::vector<std::uint8_t> bytes = Encode(canvas);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this test catches it too.
    if (!file) {
        throw ArtError(path + ": cannot write the image");
    }
}

}  // namespace df::artgen
