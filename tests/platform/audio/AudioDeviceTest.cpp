/*
 * Runs the audio system against SDL's dummy and disk drivers, and against a driver that does not
 * exist. Each test points SDL at a driver through the environment before it creates an
 * AudioSystem, since the driver is chosen when the device is opened. A fixed script is played with
 * and without a device and the recorded states compared; other tests cover the fallback to
 * silence, clips that cannot be decoded, and how much memory streamed music takes. The last one
 * compares the bytes the device wrote with the samples in the file. Tests that need a driver SDL
 * lacks are skipped.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace df::test {
namespace {

// Points SDL at one audio driver for the life of the object.
class AudioDriver {
  public:
    // The old value is copied before setenv runs, because the pointer from getenv may not outlive
    // a change to the variable.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            saved_ = old;
        }
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    // A variable that was not set before is removed again, so later tests get SDL's own choice of
    // driver.
    ~AudioDriver() {
        if (saved_) {
            ::setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }
    // A copy would restore the variable a second time, perhaps in the middle of another object's
    // life.
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

  private:
    // Empty when the variable was not set, which is different from being set to an empty string.
    std::optional<std::string> saved_;
};

// One frame of what a script of sounds looked like: per source, playing, where and how loud.
using Trace = std::vector<std::tuple<bool, float, float>>;

// Music streamed and looped, a pitched effect, seeks, pauses, one-shots and a positional loop
// moving past the listener: every path of the device back end.
std::vector<Trace> RunScript(bool headless) {
    // Both runs load their clips afresh, so the second does not start with clips cached by the
    // first.
    AudioClip::ClearCache();
    Engine engine;
    engine.AddSystem(std::make_unique<AudioSystem>(headless));
    GameObject::Create("Main Camera")->AddComponent<AudioListener>();
    GameObject* manager = GameObject::Create("SoundManager");
    auto* music = manager->AddComponent<AudioSource>();
    auto* fx = manager->AddComponent<AudioSource>();
    music->isMusic = true;
    music->loop = true;
    music->clip = AudioClip::Load(WriteClip("device-tune", 0.4));
    fx->clip = AudioClip::Load(WriteClip("device-fx", 0.2));
    auto* mill = GameObject::Create("Mill")->AddComponent<AudioSource>();
    mill->clip = AudioClip::Load(WriteClip("device-mill", 0.3));
    mill->loop = true;
    mill->spatialBlend = 1;
    mill->maxDistance = 10;
    mill->transform()->SetPosition({-8, 0, 0});

    std::vector<Trace> trace;
    // At 60 steps a second this is two seconds, long enough for the 0.4 second music to come round
    // several times before it is stopped at frame 60.
    for (int frame = 0; frame < 120; ++frame) {
        switch (frame) {
            case 0:
                music->Play();
                mill->Play();
                break;
            case 5:
                fx->pitch = 1.5f;
                fx->Play();
                fx->PlayOneShot(fx->clip, 0.5f);
                break;
            case 10:
                // This leaves 0.1 seconds of the clip, or 6 frames, so the loop comes round while
                // the music is muted.
                music->SetTime(0.3f);
                music->mute = true;
                break;
            case 20:
                fx->Pause();
                mill->pitch = 0.5f;
                break;
            case 30:
                fx->UnPause();
                music->mute = false;
                music->volume = 0.3f;
                break;
            case 40:
                // From 0.1 there are 0.2 seconds left, which take 24 steps at pitch 0.5. With the
                // loop off, the mill then ends by itself well before the script does.
                mill->SetTime(0.1f);
                mill->loop = false;
                break;
            case 60:
                music->Stop();
                // The clip that has just been playing as music is now used as an effect on another
                // source.
                fx->PlayOneShot(music->clip);
                break;
            default:
                break;
        }
        // Moves from -8 to 9.85 over the script, passing x = 0 between frames 53 and 54 and
        // staying within the maximum distance of 10.
        mill->transform()->SetPosition({-8.0f + static_cast<float>(frame) * 0.15f, 0, 0});
        engine.Step();
        Trace now;
        // The order is fixed, so entry i of one trace belongs to the same source as entry i of the
        // other.
        for (const AudioSource* a : {music, fx, mill}) {
            now.emplace_back(a->isPlaying(), a->time(), a->audibleVolume());
        }
        trace.push_back(std::move(now));
    }
    return trace;
}

TEST(AudioDeviceTest, TheDeviceBackEndPlaysTheSameStatesAsTheSilentOne) {
    AudioDriver driver("dummy");
    LogCapture log;
    {
        // A separate engine just to ask for the device. It is gone before RunScript makes its own,
        // which matters because GameObject::Create is not told which engine to use.
        Engine probe;
        probe.AddSystem(std::make_unique<AudioSystem>(false));
        if (!probe.GetSystem<AudioSystem>()->hasDevice()) {
            GTEST_SKIP() << "SDL has no dummy audio driver here";
        }
    }
    const std::vector<Trace> device = RunScript(false);
    const std::vector<Trace> silent = RunScript(true);
    // The floats are compared exactly, with no tolerance. That holds only if play positions follow
    // the engine's steps in both modes, and not the device's own clock.
    EXPECT_EQ(device, silent);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

// A missing device costs one warning and nothing else: sources still start, keep time and end as
// usual.
TEST(AudioDeviceTest, WithoutADeviceItFallsBackToSilenceWithOneLine) {
    AudioDriver driver("no-such-driver");
    LogCapture log;
    Engine engine;
    engine.AddSystem(std::make_unique<AudioSystem>(false));
    AudioSystem* audio = engine.GetSystem<AudioSystem>();
    EXPECT_FALSE(audio->hasDevice());
    // Counted over all levels and before any clip is loaded, so the warning checked next is the
    // only line.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.Count(Log::Level::Warning, "no audio device"), 1);

    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioClip::Load(WriteClip("fallback", 0.25));
    s->Play();
    // The clip lasts 0.25 seconds, or 15 frames: it still plays after 14 and has ended after one
    // more.
    engine.Run(14);
    EXPECT_TRUE(s->isPlaying());
    engine.Step();
    EXPECT_FALSE(s->isPlaying());
}

// Loading reads only the headers, so the clip loads and has a length of 4000 / 8000 = 0.5 seconds.
// Decoding fails later, when it is played, and the source must still run for the 30 frames that
// the headers promise.
TEST(AudioDeviceTest, AClipTheDeviceCannotDecodeIsReportedOnceAndStillTimed) {
    AudioDriver driver("dummy");
    AudioClip::ClearCache();
    Engine engine;
    engine.AddSystem(std::make_unique<AudioSystem>(false));
    if (!engine.GetSystem<AudioSystem>()->hasDevice()) {
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    // Headers that promise a Vorbis stream whose packets are empty.
    Bytes ogg = OggPage(9, 0, 2, VorbisIdentification(1, 8000));
    const Bytes end = OggPage(9, 4000, 4, Bytes(10, 0));
    ogg.insert(ogg.end(), end.begin(), end.end());
    AudioClipPtr clip = AudioClip::Load(WriteFile("hollow.ogg", ogg));
    ASSERT_TRUE(clip);
    // Starts after the load, so only what playback reports is counted.
    LogCapture log;
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    s->Play();
    // A second use of the same clip, which must not report the error again.
    s->PlayOneShot(clip);
    EXPECT_EQ(FramesUntilSilentIn(engine, s), 30);
    EXPECT_EQ(log.Count(Log::Level::Error, "hollow.ogg"), 1);
}

// A stereo 44.1 kHz WAV, the device's own format, lasting `seconds`, as a content path.
std::string WriteDeviceClip(const std::string& name, double seconds) {
    WavShape shape;
    shape.channels = 2;
    shape.frequency = 44100;
    // Rounded, because a product that lands just below a whole number would lose a frame if it
    // were cut off.
    shape.frames = std::lround(seconds * shape.frequency);
    const std::string file = WriteFile(name + ".wav", WavBytes(shape));
    // Takes off the four characters of ".wav", since content paths leave out the extension.
    return file.substr(0, file.size() - 4);
}

TEST(AudioDeviceTest, MusicIsReadOffTheDiskRatherThanDecodedWhole) {
    AudioDriver driver("dummy");
    AudioClip::ClearCache();
    Engine engine;
    engine.AddSystem(std::make_unique<AudioSystem>(false));
    AudioSystem* audio = engine.GetSystem<AudioSystem>();
    if (!audio->hasDevice()) {
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    LogCapture log;
    // Twenty seconds of stereo: 3.5 MB of samples.
    const AudioClipPtr track = AudioClip::Load(WriteDeviceClip("long-tune", 20.0));
    ASSERT_TRUE(track);
    // Four bytes a frame, for two channels of 16 bits: 882000 frames make 3528000 bytes.
    const auto wholeTrack = static_cast<std::size_t>(track->info().frames * 4);
    GameObject* manager = GameObject::Create("SoundManager");
    auto* music = manager->AddComponent<AudioSource>();
    auto* next = manager->AddComponent<AudioSource>();
    for (AudioSource* s : {music, next}) {
        s->clip = track;
        s->isMusic = true;
        s->loop = true;
    }
    // A second track at once, and a pitched one, stream too.
    next->pitch = 1.5f;
    music->Play();
    next->Play();
    engine.Run(10);
    // A jump far ahead, which must not make the stream keep everything it passes over.
    music->SetTime(12.0f);
    engine.Run(10);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(next->isPlaying());
    // The limit is 352800 bytes, about two seconds of sound, for both streams together. Decoding
    // even one of them whole would go ten times past it.
    EXPECT_LT(audio->decodedBytes(), wholeTrack / 10);

    // The same file played as an effect is decoded whole, and the count shows it.
    auto* effect = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    effect->clip = track;
    effect->Play();
    engine.Step();
    // The file already has the device's format, so decoding does not change its size and the full
    // byte count is the least to expect.
    EXPECT_GE(audio->decodedBytes(), wholeTrack);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

// Points SDL's disk driver, which writes what the device plays to a file, at `file`.
class DiskDriver {
  public:
    explicit DiskDriver(const std::string& file) : driver_("disk") {
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        // Faster than real time, so the test waits a moment rather than a second.
        ::setenv("SDL_DISKAUDIODELAY", "4", 1);
    }
    ~DiskDriver() {
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
    }
    DiskDriver(const DiskDriver&) = delete;
    DiskDriver& operator=(const DiskDriver&) = delete;

  private:
    // Destroyed after the destructor's body has run, so the disk settings are removed first and
    // then the driver variable is put back.
    AudioDriver driver_;
};

// Looks for the file's samples in what the device wrote, three times in a row with no gap. The
// clip has the device's own format and plays at full volume and normal pitch, so the bytes must
// match exactly.
TEST(AudioDeviceTest, StreamedMusicReachesTheDeviceSampleForSampleAcrossItsLoop) {
    const std::string output = (ScratchDir() / "device-out.raw").string();
    // An output file left from an earlier run could satisfy the wait below before this device has
    // written enough.
    std::filesystem::remove(output);
    DiskDriver driver(output);
    AudioClip::ClearCache();
    const std::string path = WriteDeviceClip("short-tune", 0.25);
    Bytes expected;
    {
        std::ifstream in(path + ".wav", std::ios::binary);
        expected.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Drops the 44 bytes of headers. What remains is 11025 frames of 4 bytes, or 44100 bytes
        // for each time round.
        expected.erase(expected.begin(), expected.begin() + 44);
    }
    constexpr std::size_t kLoops = 3;
    {
        Engine engine;
        engine.AddSystem(std::make_unique<AudioSystem>(false));
        if (!engine.GetSystem<AudioSystem>()->hasDevice()) {
            GTEST_SKIP() << "SDL has no disk audio driver here";
        }
        auto* music = GameObject::Create("SoundManager")->AddComponent<AudioSource>();
        music->clip = AudioClip::Load(path);
        music->isMusic = true;
        music->loop = true;
        music->Play();
        // The only step the engine takes. From here on the device has to keep the stream fed and
        // looping without any help from the game loop.
        engine.Step();
        // Until the device has played the loop a few times over; give up after ten seconds.
        const auto wanted = static_cast<std::uintmax_t>(expected.size() * (kLoops + 2));
        for (int wait = 0; wait < 1000; ++wait) {
            std::error_code error;
            // On failure file_size returns the largest possible value, which would pass the
            // comparison, so the error has to be checked as well. The file may not exist yet on
            // the first tries.
            if (std::filesystem::file_size(output, error) >= wanted && !error) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Read only after the engine above is gone, so the device is no longer adding to the file.
    std::ifstream in(output, std::ios::binary);
    const Bytes heard{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The track starts on a zero sample; the frame before the first sound is where it began.
    std::size_t start = 0;
    // Goes two bytes at a time, one 16-bit sample, over the leading silence and the track's own
    // zero frame. With 1000 bytes of silence it stops at 1004, and going back one frame gives
    // 1000.
    while (start + 1 < heard.size() && heard[start] == 0 && heard[start + 1] == 0) {
        start += 2;
    }
    // Without a full frame to go back over, the unsigned subtraction below would wrap round.
    ASSERT_GE(start, 4u);
    start -= 4;
    // Must come before the comparison, because std::equal reads as many bytes from the output as
    // the track has and does not check for the end.
    ASSERT_GE(heard.size(), start + expected.size() * kLoops) << "the device played too little";
    for (std::size_t loop = 0; loop < kLoops; ++loop) {
        const auto from = heard.begin() + static_cast<long>(start + loop * expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), from)) << "time round " << loop;
    }
}

}  // namespace
}  // namespace df::test
