/*
 * Checks how sound files are measured and how clips are loaded from them. The first half builds
 * WAV and Ogg files byte by byte, writes them out and passes them to AudioFileReader::Read, which
 * must give the right length or a refusal with its reason. The second half goes through
 * AudioClip::Load, directly and from scene JSON, and looks at caching, logging and error texts.
 * The clip cache is shared by the whole process, so the tests that load clips run in a fixture
 * that empties it.
 */
#include <functional>
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "ContentRoot.h"
#include "platform/audio/AudioFileReader.h"
#include "platform/core/SceneLoader.h"

namespace df::test {
namespace {

using ::testing::HasSubstr;

// A file to build and the length it must read back as, which is its frame count over its
// frequency.
struct WavCase {
    const char* what;
    WavShape shape;
    double seconds;
};

// Test names print the case, not its bytes.
void PrintTo(const WavCase& c, std::ostream* os) {
    *os << c.what;
}

class WavLengthTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavLengthTest, LengthComesFromTheHeaders) {
    // The case name goes into the file name, so no case writes over the file of another.
    const std::string file =
        WriteFile(std::string("len-") + GetParam().what + ".wav", WavBytes(GetParam().shape));
    AudioFileInfo info;
    std::string problem;
    ASSERT_TRUE(AudioFileReader::Read(file, info, problem)) << problem;
    EXPECT_EQ(info.format, AudioFileInfo::Format::Wav);
    EXPECT_EQ(info.channels, GetParam().shape.channels);
    EXPECT_EQ(info.frequency, GetParam().shape.frequency);
    // The length is a quotient of whole numbers, so the tolerance only has to absorb
    // floating-point rounding.
    EXPECT_NEAR(info.length(), GetParam().seconds, 1e-9);
}

// Seconds are frames over frequency: 4000 / 8000 = 0.5 and 12000 / 48000 = 0.25. The last two
// shapes set the optional flags, which change the headers but must not change the length: 22050 /
// 22050 = 1.0 and 800 / 8000 = 0.1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WavLengthTest,
    ::testing::Values(WavCase{"mono", {1, 8000, 16, 1, 4000}, 0.5},
                      WavCase{"stereo", {2, 44100, 16, 1, 22050}, 0.5},
                      WavCase{"float", {1, 48000, 32, 3, 12000}, 0.25},
                      WavCase{"extensible", {2, 22050, 16, 1, 22050, true}, 1.0},
                      WavCase{"padded", {1, 8000, 16, 1, 800, false, true}, 0.1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

// An Ogg page states the position reached at its end, so the length is the last position over the
// frequency: 66150 / 44100 = 1.5 seconds.
TEST(OggLengthTest, LengthComesFromTheLastPagePosition) {
    Bytes ogg = OggPage(7, 0, 2, VorbisIdentification(2, 44100));
    const Bytes audio(300, 0);
    for (int page = 1; page <= 3; ++page) {
        // Position -1 means that no packet ends on the page, so the reader must not take it for a
        // length. Only the third page has a real position, along with flag 4, which marks the end
        // of the stream.
        const Bytes p = OggPage(7, page == 3 ? 66150 : -1, page == 3 ? 4 : 0, audio);
        ogg.insert(ogg.end(), p.begin(), p.end());
    }
    AudioFileInfo info;
    std::string problem;
    ASSERT_TRUE(AudioFileReader::Read(WriteFile("tune.ogg", ogg), info, problem)) << problem;
    EXPECT_EQ(info.format, AudioFileInfo::Format::OggVorbis);
    EXPECT_EQ(info.channels, 2);
    EXPECT_NEAR(info.length(), 1.5, 1e-9);
}

// Opus positions count 48 kHz samples whatever the input rate was, and they include the pre-skip,
// which is never heard. Here (24312 - 312) / 48000 = 0.5 seconds; dividing by the 44100 in the
// header would give about 0.544.
TEST(OggLengthTest, OpusCountsAt48kHzLessItsPreSkip) {
    Bytes head;
    PutText(head, "OpusHead");
    head.push_back(1);
    head.push_back(1);
    // The pre-skip, which the last page's position has to include.
    Put16(head, 312);
    Put32(head, 44100);  // the input rate does not matter
    Put16(head, 0);
    head.push_back(0);
    Bytes ogg = OggPage(3, 0, 2, head);
    const Bytes last = OggPage(3, 312 + 24000, 4, Bytes(100, 0));
    ogg.insert(ogg.end(), last.begin(), last.end());
    AudioFileInfo info;
    std::string problem;
    ASSERT_TRUE(AudioFileReader::Read(WriteFile("voice.ogg", ogg), info, problem)) << problem;
    EXPECT_NEAR(info.length(), 0.5, 1e-9);
}

// A file that must be refused and a part of the message that must say why. The bytes come from a
// function, so they are built when the test runs and not when the cases are registered.
struct BrokenCase {
    const char* what;
    std::function<Bytes()> bytes;
    const char* problem;
};

// Test names print the case, not its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

// The headers are written for 100 frames before the last 10 bytes go, so they promise more samples
// than the file holds.
Bytes Truncated() {
    WavShape s;
    s.frames = 100;
    Bytes b = WavBytes(s);
    b.resize(b.size() - 10);
    return b;
}
// Ten frames by default, so a case about the encoding is not refused for being empty; the "silent"
// case passes 0 to get just that refusal.
Bytes WithEncoding(unsigned tag, long frames = 10) {
    WavShape s;
    s.tag = tag;
    s.frames = frames;
    return WavBytes(s);
}
// With no channels a frame has no size, so no length can be worked out from the data.
Bytes NoChannels() {
    WavShape s;
    s.channels = 0;
    return WavBytes(s);
}
// The RIFF size of 4 covers just the word WAVE, so the container is well formed but has no chunks
// in it.
Bytes WaveWithoutChunks() {
    Bytes b;
    PutText(b, "RIFF");
    Put32(b, 4);
    PutText(b, "WAVE");
    return b;
}
// The only positions are 0 on the header page and -1 on the next, so nothing says how long the
// stream is.
Bytes OggWithoutItsEnd() {
    Bytes ogg = OggPage(7, 0, 2, VorbisIdentification(1, 8000));
    const Bytes p = OggPage(7, -1, 0, Bytes(40, 0));
    ogg.insert(ogg.end(), p.begin(), p.end());
    return ogg;
}
Bytes OggOfSomethingElse() {
    Bytes packet;
    // The literal is split because a hex escape takes in every hex digit after it: joined up, the
    // F of FLAC would become part of the escape.
    PutText(packet,
            "\x7F"
            "FLAC");
    packet.resize(40, 0);
    return OggPage(1, 0, 2, packet);
}

class BrokenSoundTest : public ::testing::TestWithParam<BrokenCase> {};

// The file names have no extension here, so the reader has only the bytes to judge by.
TEST_P(BrokenSoundTest, IsRefusedWithItsReason) {
    const std::string file =
        WriteFile(std::string("broken-") + GetParam().what, GetParam().bytes());
    AudioFileInfo info;
    std::string problem;
    EXPECT_FALSE(AudioFileReader::Read(file, info, problem));
    EXPECT_THAT(problem, HasSubstr(GetParam().problem));
}

// The encoding is reported in decimal, so tag 0x55 shows up as 85. Tag 0x11 gets a different
// refusal, one that names the fact chunk.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSoundTest,
    ::testing::Values(BrokenCase{"empty", [] { return Bytes{}; }, "too short"},
                      BrokenCase{"text",
                                 [] {
                                     return Bytes{'h', 'e', 'l', 'l', 'o'};
                                 },
                                 "neither a WAV nor an Ogg"},
                      BrokenCase{"truncated", Truncated, "cut short"},
                      BrokenCase{"mp3inwav", [] { return WithEncoding(0x55); },
                                 "unsupported WAV encoding 85"},
                      BrokenCase{"adpcm", [] { return WithEncoding(0x11); }, "fact chunk"},
                      BrokenCase{"nochannels", NoChannels, "format chunk is invalid"},
                      BrokenCase{"nochunks", WaveWithoutChunks, "no format chunk"},
                      BrokenCase{"silent", [] { return WithEncoding(1, 0); }, "no samples"},
                      BrokenCase{"oggcut", OggWithoutItsEnd, "holds no audio"},
                      BrokenCase{"oggflac", OggOfSomethingElse, "neither Vorbis nor Opus"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

class AudioClipTest : public ::testing::Test {
  protected:
    // Emptied before and after, so a test neither gets a clip cached earlier nor leaves its own
    // behind.
    AudioClipTest() { AudioClip::ClearCache(); }
    ~AudioClipTest() override { AudioClip::ClearCache(); }
};

TEST_F(AudioClipTest, LoadsByPathWithoutExtensionAndCaches) {
    const std::string path = WriteClip("cached", 0.75);
    AudioClipPtr a = AudioClip::Load(path);
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->length(), 0.75f);
    EXPECT_EQ(a->file(), path + ".wav");
    // The cache has to treat both spellings as one clip: the same object comes back, not an equal
    // one.
    EXPECT_EQ(AudioClip::Load(path + ".wav"), a);
}

// The second load fails as well but adds no line to the log, so something that asks for a missing
// clip again and again does not flood it.
TEST_F(AudioClipTest, AMissingClipIsNullWithOneLoggedError) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("sound/sfx/no such sound"));
    EXPECT_FALSE(AudioClip::Load("sound/sfx/no such sound"));
    EXPECT_EQ(log.Count(Log::Level::Error, "\"sound/sfx/no such sound\" not found"), 1);
}

TEST_F(AudioClipTest, ABrokenClipNamesItsFile) {
    // The extension promises a WAV but the content is 64 letters, so the file is found and then
    // fails in the reader.
    const std::string file = WriteFile("garbage.wav", Bytes(64, 'x'));
    std::vector<std::string> errors;
    EXPECT_FALSE(AudioClip::Load(file, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(file + ": "));
}

// One bad clip field must not stop the load. Three objects each fail in their own way, the errors
// come in the order of the objects, and the good object before them is still built with its clip.
TEST_F(AudioClipTest, ClipFieldsInSceneFilesReportMissingFilesByPlace) {
    const std::string good = WriteClip("placed", 0.5);
    // Named, so that it lasts to the end of the test and not just to the end of this statement.
    const ContentRoot root(ScratchDir());
    // The path is spliced into the JSON text without escaping, so it must not contain quotes or
    // backslashes.
    const auto objects = nlohmann::json::parse(R"([
        {"id": 1, "name": "Waterfall", "components": [
            {"id": 2, "type": "AudioSource", "clip": ")" +
                                               good + R"(", "loop": true,
             "spatialBlend": 1, "minDistance": 2, "maxDistance": 9}]},
        {"id": 3, "name": "Drip", "components": [
            {"id": 4, "type": "AudioSource", "clip": "sound/sfx/nowhere"}]},
        {"id": 5, "name": "Quiet", "components": [{"id": 6, "type": "AudioSource", "clip": 3}]},
        {"id": 7, "name": "Spy", "components": [
            {"id": 8, "type": "AudioSource", "clip": "/etc/passwd"}]}
    ])");
    LoadedFile out;
    std::vector<std::string> errors;
    SceneLoader::LoadObjects(objects, "level.json", out, errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("level.json: "));
    EXPECT_THAT(errors[0], HasSubstr("Drip"));
    EXPECT_THAT(errors[0], HasSubstr("\"sound/sfx/nowhere\" not found"));
    EXPECT_THAT(errors[1], HasSubstr("Quiet"));
    EXPECT_THAT(errors[1], HasSubstr("expected an audio clip path"));
    // Content names files in the content folders only.
    EXPECT_THAT(errors[2], HasSubstr("object \"Spy\" (id 7): AudioSource.clip: audio clip "
                                     "\"/etc/passwd\" leads outside the content folders"));
    const auto* placed = out.roots.at(0)->GetComponent<AudioSource>();
    // An assertion, because the lines below go through both pointers.
    ASSERT_TRUE(placed && placed->clip);
    EXPECT_FLOAT_EQ(placed->clip->length(), 0.5f);
    EXPECT_TRUE(placed->loop);
    EXPECT_EQ(placed->maxDistance, 9);
}

}  // namespace
}  // namespace df::test
