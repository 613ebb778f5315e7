/*
 * Builds small sound files in memory, writes them to a scratch folder and supplies the fixture
 * that plays them. WavBytes, OggPage and VorbisIdentification assemble headers from the
 * little-endian Put helpers, and WriteClip turns a length in seconds into a WAV on disk.
 * AudioWorld::Clip passes that path to the loader, and Source attaches the result to a new object.
 * Time moves only when a test steps the engine, so playback lengths can be counted in frames.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace df::test {

using Bytes = std::vector<unsigned char>;

// Low byte first, as both WAV and Ogg need: 0x1234 is stored as 34 12. Bits above the lowest 16
// are dropped.
inline void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
inline void Put32(Bytes& b, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) {
        b.push_back(static_cast<unsigned char>((v >> s) & 0xFF));
    }
}
inline void Put64(Bytes& b, std::int64_t v) {
    for (int s = 0; s < 64; s += 8) {
        // Shifting the unsigned form keeps a negative value's bit pattern, so -1 becomes eight
        // 0xFF bytes.
        b.push_back(static_cast<unsigned char>((static_cast<std::uint64_t>(v) >> s) & 0xFF));
    }
}
inline void PutText(Bytes& b, std::string_view t) {
    b.insert(b.end(), t.begin(), t.end());
}

// The layout of a WAV file to write; the samples are a quiet tone so a real decoder has
// something to chew on.
struct WavShape {
    int channels = 1;
    int frequency = 8000;
    int bits = 16;
    unsigned tag = 1;  // PCM
    long frames = 0;
    bool extensible = false;
    bool oddChunkBeforeData = false;  // a padded "LIST" chunk the reader must step over
};

inline Bytes WavBytes(const WavShape& s) {
    // Bytes in one frame across its channels: 2 channels of 16 bits give 4, and at 8000 Hz a byte
    // rate of 32000.
    const unsigned blockAlign = static_cast<unsigned>(s.channels * s.bits / 8);
    Bytes fmt;
    Put16(fmt, s.extensible ? 0xFFFE : s.tag);
    Put16(fmt, static_cast<unsigned>(s.channels));
    Put32(fmt, static_cast<std::uint32_t>(s.frequency));
    Put32(fmt, static_cast<std::uint32_t>(s.frequency) * blockAlign);
    Put16(fmt, blockAlign);
    Put16(fmt, static_cast<unsigned>(s.bits));
    if (s.extensible) {
        // The extension size counts what follows it: 2 bytes of valid bits, 4 of channel mask and
        // a 16-byte GUID make 22. The whole fmt chunk then grows from 16 to 40 bytes.
        Put16(fmt, 22);
        Put16(fmt, static_cast<unsigned>(s.bits));
        Put32(fmt, 0);
        Put16(fmt, s.tag);  // the sub-format GUID starts with the real encoding
        fmt.resize(fmt.size() + 14, 0);
    }
    Bytes data;
    for (long i = 0; i < s.frames; ++i) {
        for (int c = 0; c < s.channels; ++c) {
            const double v = 0.1 * std::sin(static_cast<double>(i) * 0.3);
            if (s.bits == 16) {
                Put16(data, static_cast<unsigned>(static_cast<std::int16_t>(v * 32767)));
            } else {
                // Depths other than 16 bits get zero bytes of the right length, so sizes and
                // durations hold but there is no tone.
                data.resize(data.size() + static_cast<size_t>(s.bits / 8), 0);
            }
        }
    }
    Bytes out;
    PutText(out, "RIFF");
    Put32(out, 0);  // patched below
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    Put32(out, static_cast<std::uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    if (s.oddChunkBeforeData) {
        PutText(out, "LIST");
        // The declared size is 3 although 4 bytes follow, because the pad byte is not counted. A
        // reader that skips just the declared size lands one byte before "data".
        Put32(out, 3);
        PutText(out, "abc");
        out.push_back(0);  // padding to an even size
    }
    PutText(out, "data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out its own 8-byte header, and is known only once the chunks are in
    // place. A plain file without frames is 44 bytes long, so 36 is stored at offset 4.
    const auto riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) {
        out[static_cast<size_t>(4 + i)] = static_cast<unsigned char>((riff >> (8 * i)) & 0xFF);
    }
    return out;
}

// One Ogg page holding `packet` whole (CRC left zero: only the headers are read here).
inline Bytes OggPage(std::uint32_t serial, std::int64_t granule, unsigned type,
                     const Bytes& packet) {
    Bytes p;
    PutText(p, "OggS");
    p.push_back(0);
    p.push_back(static_cast<unsigned char>(type));
    Put64(p, granule);
    Put32(p, serial);
    Put32(p, 0);
    Put32(p, 0);
    size_t left = packet.size();
    Bytes lacing;
    // A segment below 255 marks the end of the packet, so a multiple of 255 needs a closing zero:
    // 600 bytes give 255, 255, 90, while 255 bytes give 255, 0. An empty packet still gets one
    // zero entry. The entry count is stored in one byte, which limits a packet to 65024 bytes.
    do {
        const size_t seg = left > 254 ? 255 : left;
        lacing.push_back(static_cast<unsigned char>(seg));
        left -= seg;
        if (seg < 255) {
            break;
        }
    } while (true);
    p.push_back(static_cast<unsigned char>(lacing.size()));
    p.insert(p.end(), lacing.begin(), lacing.end());
    p.insert(p.end(), packet.begin(), packet.end());
    return p;
}

// Returns the bare 30-byte packet; OggPage adds the page header around it.
inline Bytes VorbisIdentification(int channels, int frequency) {
    Bytes id;
    id.push_back(1);
    PutText(id, "vorbis");
    Put32(id, 0);
    id.push_back(static_cast<unsigned char>(channels));
    Put32(id, static_cast<std::uint32_t>(frequency));
    Put32(id, 0);
    Put32(id, 128000);
    Put32(id, 0);
    id.push_back(0xB8);
    id.push_back(1);
    return id;
}

// A scratch folder for sound files, one per test process, removed when it exits.
inline const std::filesystem::path& ScratchDir() {
    static const TempDir folder("dartfall-audio-test");
    return folder.path();
}

// An existing file of the same name is replaced. The stream is closed on return, so the caller can
// open the path at once.
inline std::string WriteFile(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path p = ScratchDir() / name;
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

// A mono 8 kHz WAV lasting `seconds`, as an absolute content path without its extension.
inline std::string WriteClip(const std::string& name, double seconds) {
    WavShape s;
    // Rounding keeps a product that falls just below a whole number from losing a frame; 0.5
    // seconds gives 4000.
    s.frames = std::lround(seconds * s.frequency);
    const std::string file = WriteFile(name + ".wav", WavBytes(s));
    return file.substr(0, file.size() - 4);
}

// Frames until the source falls silent (limit + 1 when it never does).
inline int FramesUntilSilentIn(Engine& engine, const AudioSource* s, int limit = 600) {
    // Playback is checked after the step, so the smallest result is 1, even for a source that was
    // silent beforehand.
    for (int frame = 1; frame <= limit; ++frame) {
        engine.Step();
        if (!s->isPlaying()) {
            return frame;
        }
    }
    return limit + 1;
}

// A world with a silent audio system and a clip loader.
class AudioWorld : public ::testing::Test {
  protected:
    AudioWorld() {
        // The cache outlives a single test, and tests reuse names such as "hum" with lengths of
        // their own, so it is cleared before and after.
        AudioClip::ClearCache();
        engine.AddSystem(std::make_unique<AudioSystem>(true));
        // The engine owns the system; this pointer is borrowed and valid as long as engine is.
        audio = engine.GetSystem<AudioSystem>();
    }
    // This body runs before the engine member is destroyed, so the cache is emptied while the
    // sources still exist.
    ~AudioWorld() override { AudioClip::ClearCache(); }

    AudioClipPtr Clip(const std::string& name, double seconds) {
        return AudioClip::Load(WriteClip(name, seconds));
    }
    // The clip is assigned but Play is not called, so a test can set distances, volume or looping
    // first.
    AudioSource* Source(const AudioClipPtr& clip, const std::string& name = "Speaker") {
        GameObject* o = GameObject::Create(name);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
    int FramesUntilSilent(const AudioSource* s) { return FramesUntilSilentIn(engine, s); }

    Engine engine;
    AudioSystem* audio = nullptr;
};

}  // namespace df::test
