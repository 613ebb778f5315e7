/*
 * Packs a clip into the bytes of a WAV file held in memory. Encode works out the sizes first,
 * because the 44-byte header states them ahead of the data, then passes each sample through
 * Quantise. Numbers go out through Put16 and Put32, which shift out the low byte first.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace df::soundgen {

namespace {
constexpr double kMaxLevel = 32767.0;
constexpr std::uint32_t kFormatChunkSize = 16;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint32_t kBytesPerSample = WavWriter::kBitsPerSample / 8;
// "WAVE", the format chunk with its header and the data chunk's header.
constexpr std::uint32_t kHeaderAfterRiff = 4 + 8 + kFormatChunkSize + 8;

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}
}  // namespace

std::int16_t WavWriter::Quantise(double sample) {
    // Clamping comes before the cast, which could not hold a larger value. Both ends use the same
    // scale, so -1.0 gives -32767 and -32768 never appears.
    const double scaled = std::clamp(sample, -1.0, 1.0) * kMaxLevel;
    return static_cast<std::int16_t>(std::lround(scaled));
}

std::vector<std::uint8_t> WavWriter::Encode(const Clip& clip) {
    const auto channels = static_cast<std::uint16_t>(clip.Channels());
    // Samples() already counts every channel: three stereo frames are 6 samples, so 12 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * kBytesPerSample);
    const auto blockAlign = static_cast<std::uint16_t>(channels * kBytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(8 + kHeaderAfterRiff + dataBytes);
    PutText(out, "RIFF");
    // This size leaves out the tag and itself, 8 bytes: with 12 bytes of data it says 48 and the
    // file has 60.
    Put32(out, kHeaderAfterRiff + dataBytes);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    Put32(out, kFormatChunkSize);
    Put16(out, kPcmFormat);
    Put16(out, channels);
    Put32(out, Clip::kSampleRate);
    Put32(out, Clip::kSampleRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, kBitsPerSample);
    PutText(out, "data");
    Put32(out, dataBytes);
    for (const double sample : clip.Samples()) {
        Put16(out, static_cast<std::uint16_t>(Quantise(sample)));
    }
    return out;
}

}  // namespace df::soundgen
