/*
 * Covers streaming of plain WAV samples from disk. AudioFileReader first says where the samples
 * start and how large a frame is; AudioFileStream::Open then takes that description together with
 * the path, and Read hands out whole frames in order. The tests compare what comes out with the
 * bytes that were written, across odd request sizes, loops, seeks and a file that shrinks while it
 * is open. The stream depends on the description matching the file, so some tests alter one of the
 * two on purpose.
 */
#include "platform/audio/AudioFileStream.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioFileReader.h"

namespace df::test {
namespace {

struct OffsetCase {
    const char* what;
    WavShape shape;
    // Bytes from the start of the file to the first sample.
    long long dataOffset;
    // Bytes for one sample of every channel: 2 channels of 16 bits make 4, and so does 1 channel
    // of 32 bits.
    int frameBytes;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.what;
}

class StreamableWavTest : public ::testing::TestWithParam<OffsetCase> {};

// The reader finds where the samples start, past whatever chunks come first.
TEST_P(StreamableWavTest, HeadersSayWhereTheSamplesStart) {
    const OffsetCase& c = GetParam();
    const Bytes bytes = WavBytes(c.shape);
    AudioFileInfo info;
    std::string problem;
    ASSERT_TRUE(AudioFileReader::Read(WriteFile(std::string("at-") + c.what + ".wav", bytes), info,
                                      problem))
        << problem;
    EXPECT_EQ(info.dataOffset, c.dataOffset);
    EXPECT_EQ(info.frameBytes, c.frameBytes);
    // The samples are the last thing in these files, so offset and data together must come to the
    // file size. For "extensible" that is 68 + 100 * 4 = 468.
    EXPECT_EQ(info.dataOffset + info.frames * info.frameBytes,
              static_cast<long long>(bytes.size()));
}

// The plain headers take 44 bytes. The other two shapes put 24 and 12 more bytes in front of the
// samples, so a reader that assumed 44 would start too early.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StreamableWavTest,
    ::testing::Values(OffsetCase{"mono", {1, 8000, 16, 1, 100}, 44, 2},
                      OffsetCase{"stereo", {2, 44100, 16, 1, 100}, 44, 4},
                      OffsetCase{"float", {1, 48000, 32, 3, 100}, 44, 4},
                      OffsetCase{"extensible", {2, 22050, 16, 1, 100, true}, 68, 4},
                      OffsetCase{"padded", {1, 8000, 16, 1, 100, false, true}, 56, 2}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

// A stereo 16-bit file of `frames`, its path, and the sample bytes it holds.
struct Track {
    std::string file;
    AudioFileInfo info;
    Bytes samples;
};

Track WriteTrack(const std::string& name, long frames) {
    WavShape shape;
    shape.channels = 2;
    shape.frames = frames;
    const Bytes bytes = WavBytes(shape);
    // The shape is plain, so its headers are 44 bytes long and everything after them is samples.
    Track track{WriteFile(name + ".wav", bytes), {}, Bytes(bytes.begin() + 44, bytes.end())};
    std::string problem;
    // An expectation and not an assertion, because ASSERT macros can only be used in functions
    // that return nothing.
    EXPECT_TRUE(AudioFileReader::Read(track.file, track.info, problem)) << problem;
    return track;
}

// Frames `from` .. `from + count` of the track, coming round at its end.
Bytes Frames(const Track& track, long from, long count) {
    Bytes out;
    const long frames = track.info.frames;
    for (long i = 0; i < count; ++i) {
        // The remainder brings the index back to the start: from frame 900 of 1000, the frame at i
        // = 100 is frame 0. The track must not be empty, or this divides by zero.
        const auto at = static_cast<size_t>(((from + i) % frames) * 4);
        out.insert(out.end(), track.samples.begin() + static_cast<long>(at),
                   track.samples.begin() + static_cast<long>(at + 4));
    }
    return out;
}

// Reads up to `bytes` in pieces of at most `request`. A read of 0 ends it, so a stream that has
// run out cannot keep it going forever, and the result is cut to what really came.
Bytes ReadAll(AudioFileStream& stream, size_t bytes, size_t request, bool loop) {
    Bytes out(bytes);
    size_t done = 0;
    while (done < bytes) {
        const size_t got = stream.Read(out.data() + done, std::min(request, bytes - done), loop);
        if (got == 0) {
            break;
        }
        done += got;
    }
    out.resize(done);
    return out;
}

TEST(AudioFileStreamTest, ReadsTheFilesSamplesInOrderInWholeFrames) {
    const Track track = WriteTrack("stream-order", 1000);
    auto stream = AudioFileStream::Open(track.file, track.info);
    ASSERT_TRUE(stream);
    // 333 bytes is 83 frames and a bit: only whole frames come out.
    unsigned char odd[333];
    EXPECT_EQ(stream->Read(odd, sizeof odd, false), 332u);
    EXPECT_EQ(stream->position(), 83);
    stream->Seek(0);
    // Each request of 333 yields 332 bytes, so after twelve of them 16 bytes are left for the last
    // one. Comparing with the whole track shows that the odd byte is neither lost nor read twice.
    EXPECT_EQ(ReadAll(*stream, 4000, 333, false), track.samples);
    EXPECT_EQ(stream->Read(odd, sizeof odd, false), 0u);
    EXPECT_TRUE(stream->ended());
}

TEST(AudioFileStreamTest, ALoopComesRoundFromTheLastFrameToTheFirst) {
    const Track track = WriteTrack("stream-loop", 1000);
    auto stream = AudioFileStream::Open(track.file, track.info);
    ASSERT_TRUE(stream);
    stream->Seek(900);
    // 1024 bytes are 256 frames, so the first request already has to cross the end, after 100
    // frames. The 2500 frames cross it three times in all and stop at frame 400.
    EXPECT_EQ(ReadAll(*stream, 2500 * 4, 1024, true), Frames(track, 900, 2500));
    EXPECT_FALSE(stream->ended());
    EXPECT_EQ(stream->position(), (900 + 2500) % 1000);
}

TEST(AudioFileStreamTest, SeekingIsHeldToTheLength) {
    const Track track = WriteTrack("stream-seek", 1000);
    auto stream = AudioFileStream::Open(track.file, track.info);
    ASSERT_TRUE(stream);
    stream->Seek(-5);
    EXPECT_EQ(stream->position(), 0);
    // Held to frame 1000, the end, where a read without looping has nothing to give.
    stream->Seek(5000);
    unsigned char frame[4];
    EXPECT_EQ(stream->Read(frame, 4, false), 0u);
    stream->Seek(5000);
    EXPECT_EQ(stream->Read(frame, 4, true), 4u);  // a loop at its end starts over
    EXPECT_EQ(Bytes(frame, frame + 4), Frames(track, 0, 1));
}

// The description still says 1000 frames when the file holds only 600. The stream must give those
// 600 once and then end, even when looping, and not go back to the start or make up the missing
// part.
TEST(AudioFileStreamTest, AFileCutShortWhilePlayingEndsTheStreamQuietly) {
    for (const bool loop : {false, true}) {
        // Written anew for each pass, since the pass before has cut the file.
        const Track track = WriteTrack("stream-cut", 1000);
        auto stream = AudioFileStream::Open(track.file, track.info);
        ASSERT_TRUE(stream);
        // Done after Open, so the stream finds out only when a read comes up short.
        std::filesystem::resize_file(track.file, 44 + 600 * 4);
        const Bytes got = ReadAll(*stream, 4000 * 4, 1024, loop);
        EXPECT_EQ(got, Frames(track, 0, 600)) << loop;
        EXPECT_TRUE(stream->ended()) << loop;
        unsigned char frame[4];
        EXPECT_EQ(stream->Read(frame, 4, loop), 0u) << loop;
    }
}

// The file itself is a good WAV throughout, so the first two refusals can only come from the
// changed description. The Ogg copy keeps its frame size of 4, which shows that the format is
// checked by itself.
TEST(AudioFileStreamTest, OnlyPlainSamplesOnDiskAreStreamed) {
    const Track track = WriteTrack("stream-gone", 100);
    AudioFileInfo adpcm = track.info;
    adpcm.frameBytes = 0;  // as the reader leaves a compressed WAV
    AudioFileInfo ogg = track.info;
    ogg.format = AudioFileInfo::Format::OggVorbis;
    EXPECT_FALSE(AudioFileStream::Open(track.file, adpcm));
    EXPECT_FALSE(AudioFileStream::Open(track.file, ogg));
    EXPECT_FALSE(AudioFileStream::Open(track.file + ".missing", track.info));
}

}  // namespace
}  // namespace df::test
