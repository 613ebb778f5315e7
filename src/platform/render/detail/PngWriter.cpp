/*
 * Encodes an RGBA image as a PNG in memory and then writes it to disk in one go. Rows are asked
 * for one at a time from the top, reduced to their difference from the row above and fed to zlib.
 * The compressed stream goes into a single IDAT chunk between the header and end chunks, so the
 * file is opened only after the encoding has succeeded.
 */
#include "platform/render/detail/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace df::detail {
namespace {

constexpr int kBytesPerPixel = 4;
// zlib's fastest level, trading a larger file for less time.
constexpr int kCompressionLevel = 1;
constexpr std::uint8_t kFilterUp = 2;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG numbers are stored high byte first: 1280 is 0x500 and becomes 0, 0, 5, 0.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Length, type, data, then the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
              size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    const size_t typeAt = out.size();
    // The array's fifth character is the string's closing zero, which must stay out of the file.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutU32(out,
           static_cast<std::uint32_t>(crc32(0L, out.data() + typeAt, static_cast<uInt>(size + 4))));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const RowSource& row,
                      std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "cannot write an empty image";
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
    std::vector<std::uint8_t> current(rowBytes);
    // The first row has no row above, and PNG counts that one as zeros, so it is stored unchanged.
    std::vector<std::uint8_t> previous(rowBytes, 0);
    std::vector<std::uint8_t> filtered(rowBytes + 1);
    filtered[0] = kFilterUp;

    z_stream z{};
    if (deflateInit(&z, kCompressionLevel) != Z_OK) {
        error = "cannot start the compression";
        return false;
    }
    // Room for the worst case, so the loop never has to grow the output.
    std::vector<std::uint8_t> packed(
        deflateBound(&z, (rowBytes + 1) * static_cast<size_t>(height)));
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        row(y, current.data());
        for (size_t i = 0; i < rowBytes; ++i) {
            // Wraps modulo 256 as the format expects: 5 below a 10 is stored as 251, and adding 10
            // gives 5 again.
            filtered[i + 1] = static_cast<std::uint8_t>(current[i] - previous[i]);
        }
        // After the swap, current holds an older row, so the row source must fill all of its bytes
        // each time.
        current.swap(previous);
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(filtered.size());
        ok = deflate(&z, y + 1 == height ? Z_FINISH : Z_NO_FLUSH) != Z_STREAM_ERROR &&
             z.avail_in == 0;
    }
    const size_t packedSize = packed.size() - z.avail_out;
    deflateEnd(&z);
    if (!ok) {
        error = "cannot compress the pixels";
        return false;
    }

    std::vector<std::uint8_t> file(kSignature, kSignature + sizeof(kSignature));
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);

    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    const bool written = f && std::fwrite(file.data(), 1, file.size(), f.get()) == file.size();
    const int problem = errno;
    // Buffered data may fail to reach the disk only at closing, so that result counts too.
    // Releasing the pointer first prevents a second close.
    if (!written || std::fclose(f.release()) != 0) {
        error = std::string("cannot write the file: ") + std::strerror(written ? errno : problem);
        return false;
    }
    return true;
}

}  // namespace df::detail
