/*
 * Works out the encoding, channels, rate and length of a sound file by walking its headers. Read
 * opens the file, measures it and picks ReadWav or ReadOgg by the first four bytes; both fetch
 * pieces of the one open stream through ReadAt and decode little-endian numbers with U16, U32 and
 * I64. They fill the caller's info as they go, so after a false return it may be half filled and
 * only the problem text counts. After true, its frame count is above zero.
 */
#include "platform/audio/AudioFileReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace df {
namespace {

using Bytes = std::vector<unsigned char>;

// WAV encodings, as the format chunk names them.
constexpr std::uint16_t kWavPcm = 1;
constexpr std::uint16_t kWavMsAdpcm = 2;
constexpr std::uint16_t kWavFloat = 3;
constexpr std::uint16_t kWavALaw = 6;
constexpr std::uint16_t kWavMuLaw = 7;
constexpr std::uint16_t kWavImaAdpcm = 0x11;
constexpr std::uint16_t kWavExtensible = 0xFFFE;
constexpr std::uint32_t kWavMinFormatSize = 16;
constexpr std::uint32_t kWavExtensibleFormatSize = 40;
constexpr size_t kWavSubFormatOffset = 24;
constexpr int kMaxChannels = 8;

// Ogg pages: a fixed header, then the segment table. A page holds at most 255 segments of
// 255 bytes, so the last page always lies within the final kOggTail bytes.
constexpr size_t kOggPageHeader = 27;
constexpr size_t kOggGranuleOffset = 6;
constexpr size_t kOggSerialOffset = 14;
constexpr size_t kOggSegmentsOffset = 26;
constexpr size_t kOggTail = kOggPageHeader + 255 + 255 * 255;
// Covers the largest first-page header and the part of the stream header read from it: 27 + 255 +
// 16 = 298 bytes.
constexpr size_t kOggHead = 4096;
constexpr int kOpusRate = 48000;

// Built byte by byte, so neither host byte order nor alignment matters: 0x44, 0xAC gives 0xAC44,
// which is 44100.
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Goes from the highest byte down in an unsigned value, so no shift touches a sign bit. Eight 0xFF
// bytes come out as -1, which ReadOgg takes as "no position".
std::int64_t I64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return static_cast<std::int64_t>(v);
}

// The clear() drops the end-of-file state a short read leaves behind; with it still set, the next
// read would fail. `out` has `count` bytes even on failure, zeros where nothing was read, so
// indexing up to `count` stays in bounds.
bool ReadAt(std::ifstream& in, std::uint64_t at, size_t count, Bytes& out) {
    out.assign(count, 0);
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

// Walks the chunk list from byte 12 and stops at the data chunk, so format and fact chunks count
// only when they come before it. The frame count is worked out after the walk, once the encoding
// is known.
bool ReadWav(std::ifstream& in, std::uint64_t size, AudioFileInfo& info, std::string& problem) {
    Bytes b;
    if (size < 12 || !ReadAt(in, 0, 12, b) || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        problem = "a RIFF file that is not WAVE audio";
        return false;
    }
    bool haveFormat = false;
    bool haveData = false;
    std::uint16_t tag = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
    std::uint64_t dataBytes = 0;
    std::uint64_t dataOffset = 0;
    long long factFrames = -1;
    std::uint64_t pos = 12;
    // Positions are 64-bit, so adding a 32-bit chunk size cannot wrap round and send the walk
    // backwards.
    while (pos + 8 <= size && !haveData) {
        if (!ReadAt(in, pos, 8, b)) {
            break;
        }
        const std::string id(b.begin(), b.begin() + 4);
        const std::uint32_t chunk = U32(b.data() + 4);
        const std::uint64_t body = pos + 8;
        if (id == "fmt ") {
            if (chunk < kWavMinFormatSize || body + chunk > size) {
                problem = "its format chunk is cut short";
                return false;
            }
            // Reads 16 to 40 bytes: the basic fields end at byte 16, and the sub-format is looked
            // at only when all 40 are there.
            ReadAt(in, body, std::min<std::uint32_t>(chunk, kWavExtensibleFormatSize), b);
            tag = U16(b.data());
            info.channels = U16(b.data() + 2);
            info.frequency = static_cast<int>(U32(b.data() + 4));
            blockAlign = U16(b.data() + 12);
            bits = U16(b.data() + 14);
            // An extensible header keeps the real encoding in the first two bytes of its
            // sub-format, so the switch below sees plain PCM or float.
            if (tag == kWavExtensible && chunk >= kWavExtensibleFormatSize) {
                tag = U16(b.data() + kWavSubFormatOffset);
            }
            haveFormat = true;
        } else if (id == "fact" && chunk >= 4 && body + 4 <= size) {
            // Used for ADPCM alone; the other encodings get their length from the data size.
            ReadAt(in, body, 4, b);
            factFrames = U32(b.data());
        } else if (id == "data") {
            if (!haveFormat) {
                problem = "its data chunk comes before the format chunk";
                return false;
            }
            if (body + chunk > size) {
                problem = "its sample data is cut short (the file is truncated)";
                return false;
            }
            dataBytes = chunk;
            dataOffset = body;
            haveData = true;
        }
        // A chunk at 12 with size 16 has its body at 20 and the next chunk at 36; with size 17 the
        // next one is at 38.
        pos = body + chunk + (chunk & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData) {
        problem = haveFormat ? "it has no sample data" : "it has no format chunk";
        return false;
    }
    // The zero block size must be refused before the divisions below. A rate too large for int has
    // turned negative by now and is refused here too.
    if (info.channels < 1 || info.channels > kMaxChannels || info.frequency <= 0 ||
        blockAlign == 0) {
        problem = "its format chunk is invalid (" + std::to_string(info.channels) +
                  " channels at " + std::to_string(info.frequency) + " Hz)";
        return false;
    }
    switch (tag) {
        case kWavPcm:
        case kWavFloat:
            // With 16-bit stereo a block is 4 bytes, so 176400 data bytes give 44100 frames, one
            // second at 44100 Hz. A partial block at the end is dropped by the division.
            info.frames = static_cast<long long>(dataBytes / blockAlign);
            // The fields for direct reading are set only when samples are packed without gaps: 2
            // channels of 16 bits need blocks of 4. Stereo 24-bit samples in blocks of 8 do not
            // match 6, so the fields stay zero and AudioFileStream::Open declines the file.
            if (bits % 8 == 0 && blockAlign == info.channels * bits / 8) {
                info.dataOffset = static_cast<long long>(dataOffset);
                info.frameBytes = blockAlign;
                info.bitsPerSample = bits;
                info.floatSamples = tag == kWavFloat;
            }
            break;
        case kWavALaw:
        case kWavMuLaw:
            info.frames = static_cast<long long>(dataBytes / blockAlign);
            break;
        case kWavMsAdpcm:
        case kWavImaAdpcm:
            // An ADPCM block holds many frames, so dividing by the block size would not give the
            // length.
            if (factFrames < 0) {
                problem = "ADPCM data without a fact chunk giving its length";
                return false;
            }
            info.frames = factFrames;
            break;
        default:
            problem = "unsupported WAV encoding " + std::to_string(tag);
            return false;
    }
    if (info.frames == 0) {
        problem = "it holds no samples";
        return false;
    }
    info.format = AudioFileInfo::Format::Wav;
    return true;
}

// Takes the format from the first packet and the length from the last page that has a position.
// For Opus the pre-skip comes off: a position of 48312 with a pre-skip of 312 leaves 48000 frames,
// one second.
bool ReadOgg(std::ifstream& in, std::uint64_t size, AudioFileInfo& info, std::string& problem) {
    Bytes head;
    const size_t headSize = static_cast<size_t>(std::min<std::uint64_t>(size, kOggHead));
    ReadAt(in, 0, headSize, head);
    if (headSize < kOggPageHeader + 1) {
        problem = "its first Ogg page is cut short";
        return false;
    }
    const size_t segments = head[kOggSegmentsOffset];
    // The segment table has one byte per segment, so with a single segment the packet starts at
    // byte 28.
    const size_t packet = kOggPageHeader + segments;
    const std::uint32_t serial = U32(head.data() + kOggSerialOffset);
    long long preSkip = 0;
    // The 16 bytes asked for reach to the end of the rate field at 12 to 15; the Opus test needs
    // 12 for its pre-skip at 10 and 11.
    if (packet + 16 <= headSize && std::memcmp(head.data() + packet, "\x01vorbis", 7) == 0) {
        info.format = AudioFileInfo::Format::OggVorbis;
        info.channels = head[packet + 11];
        info.frequency = static_cast<int>(U32(head.data() + packet + 12));
    } else if (packet + 12 <= headSize && std::memcmp(head.data() + packet, "OpusHead", 8) == 0) {
        info.format = AudioFileInfo::Format::OggOpus;
        info.channels = head[packet + 9];
        info.frequency = kOpusRate;  // Opus positions always count 48 kHz samples
        preSkip = U16(head.data() + packet + 10);
    } else {
        problem = "an Ogg stream that is neither Vorbis nor Opus";
        return false;
    }
    if (info.channels < 1 || info.frequency <= 0) {
        problem = "its stream header is invalid";
        return false;
    }
    // The length is the position of the last page of this stream.
    Bytes tail;
    const std::uint64_t tailStart = size > kOggTail ? size - kOggTail : 0;
    ReadAt(in, tailStart, static_cast<size_t>(size - tailStart), tail);
    // Searches backwards, so the first match is the last page. The start leaves room for a whole
    // page header: in 100 bytes the first index tried is 73, and 73 + 27 = 100. With less than one
    // header the loop does not run.
    for (size_t i = tail.size() >= kOggPageHeader ? tail.size() - kOggPageHeader + 1 : 0;
         i-- > 0;) {
        // The serial check passes over pages of other streams in the same file, whose positions
        // count something else.
        if (std::memcmp(tail.data() + i, "OggS", 4) != 0 ||
            U32(tail.data() + i + kOggSerialOffset) != serial) {
            continue;
        }
        const std::int64_t granule = I64(tail.data() + i + kOggGranuleOffset);
        if (granule < 0) {
            continue;  // a page on which no packet ends carries no position
        }
        info.frames = std::max<long long>(0, granule - preSkip);
        if (info.frames == 0) {
            problem = "it holds no audio (the file may be truncated)";
            return false;
        }
        return true;
    }
    problem = "its last Ogg page could not be found (the file is truncated)";
    return false;
}

}  // namespace

bool AudioFileReader::Read(const std::string& file, AudioFileInfo& info, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    // tellg gives -1 on failure, which must be caught before the cast to unsigned makes it a huge
    // size.
    if (end < 0) {
        problem = "cannot be read";
        return false;
    }
    const auto size = static_cast<std::uint64_t>(end);
    Bytes magic;
    if (size < 4 || !ReadAt(in, 0, 4, magic)) {
        problem = "is too short to be a sound file";
        return false;
    }
    // Clears whatever the caller's info held, since the readers set only the fields that apply; an
    // Ogg file relies on this for a zero frameBytes.
    info = AudioFileInfo{};
    if (std::memcmp(magic.data(), "RIFF", 4) == 0) {
        return ReadWav(in, size, info, problem);
    }
    if (std::memcmp(magic.data(), "OggS", 4) == 0) {
        return ReadOgg(in, size, info, problem);
    }
    problem = "is neither a WAV nor an Ogg file";
    return false;
}

}  // namespace df
