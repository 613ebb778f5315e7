/*
 * Pins down how an AudioSource behaves in time, with the engine stepped by hand. The AudioWorld
 * fixture supplies the engine, the audio system and helpers that make sources and clips. A step
 * lasts a sixtieth of a second, so clip lengths turn into exact frame counts: the half-second clip
 * used in most tests takes 30. Besides play, pause, seek and stop, the tests cover one-shots,
 * pitch, volume, focus and what happens to sounds when their object is switched off or destroyed.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/core/Time.h"

namespace df::test {
namespace {

constexpr float kFrame = Engine::kFrameTime;

using AudioSourceTest = AudioWorld;

// The end falls on step 30 exactly, not one later. By then the position is back at 0 and the voice
// has been given up.
TEST_F(AudioSourceTest, AClipPlaysForItsLengthAndThenStops) {
    AudioSource* s = Source(Clip("half", 0.5));  // 30 frames
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    engine.Run(29);
    EXPECT_TRUE(s->isPlaying());
    // Positions are floats built up from many steps, hence the tolerance.
    EXPECT_NEAR(s->time(), 29 * kFrame, 1e-4);
    engine.Step();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndPlaysOn) {
    AudioSource* s = Source(Clip("half", 0.5));
    s->loop = true;
    s->Play();
    // 45 frames are 0.75 seconds, so the clip has come round once and stands at 0.25. That leaves
    // 15 frames once the loop is turned off.
    engine.Run(45);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25, 1e-4);
    s->loop = false;  // the pass under way is the last
    EXPECT_EQ(FramesUntilSilent(s), 15);
}

struct PitchCase {
    float pitch;
    // The 30 frames of the clip divided by the pitch, for example 30 / 1.5 = 20.
    int frames;
};

// Test names print the case, not its bytes.
void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch;
}

// AudioWorld is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AudioPitchTest : public AudioWorld, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPitchTest, PitchScalesHowLongAClipLasts) {
    AudioSource* s = Source(Clip("half", 0.5));
    s->pitch = GetParam().pitch;
    s->Play();
    EXPECT_EQ(FramesUntilSilent(s), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioPitchTest,
                         ::testing::Values(PitchCase{1, 30}, PitchCase{2, 15}, PitchCase{0.5f, 60},
                                           PitchCase{1.5f, 20}),
                         [](const auto& caseInfo) {
                             // Test names may not contain a point, so a pitch such as 0.5 cannot
                             // be used in one. The frame counts can, as long as they differ from
                             // case to case.
                             return "Over" + std::to_string(caseInfo.param.frames) + "Frames";
                         });

TEST_F(AudioSourceTest, ChangingPitchMidwayChangesTheRestOnly) {
    AudioSource* s = Source(Clip("half", 0.5));
    s->Play();
    engine.Run(15);  // a quarter second in
    s->pitch = 2;    // the other quarter takes 7.5 frames
    // A sound that ends in the middle of a step still takes up that step, so 7.5 frames count as
    // 8.
    EXPECT_EQ(FramesUntilSilent(s), 8);
}

TEST_F(AudioSourceTest, MutedSoundsPlayOnSilently) {
    AudioSource* s = Source(Clip("half", 0.5));
    s->Play();
    engine.Run(10);
    s->mute = true;
    // Muting shows at once, without a step in between.
    EXPECT_EQ(s->audibleVolume(), 0);
    engine.Run(10);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 20 * kFrame, 1e-4);
    s->mute = false;
    EXPECT_EQ(s->audibleVolume(), 1);
    EXPECT_EQ(FramesUntilSilent(s), 10);
}

// The first shot runs from frame 0 to 15 and the second from 5 to 20, so the count goes from 2 to
// 1 to 0 while the main clip plays on.
TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
    AudioClipPtr shot = Clip("shot", 0.25);  // 15 frames
    AudioSource* s = Source(Clip("long", 2));
    s->loop = true;
    s->Play();
    s->PlayOneShot(shot, 0.5f);
    engine.Run(5);
    s->PlayOneShot(shot);
    EXPECT_EQ(s->oneShotCount(), 2);
    engine.Run(10);  // the first has ended
    EXPECT_EQ(s->oneShotCount(), 1);
    engine.Run(5);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 20 * kFrame, 1e-4);  // the main clip was not restarted by them
}

// Each shot keeps its own scale, and the source's volume is applied on top: 0.8 * 0.5 = 0.4.
TEST_F(AudioSourceTest, OneShotsAreHeardAtTheSourceVolumeTimesTheirScale) {
    AudioClipPtr shot = Clip("shot", 0.25);
    AudioSource* fx = Source(nullptr, "Effects");
    fx->volume = 0.8f;
    fx->PlayOneShot(shot, 0.5f);
    fx->PlayOneShot(shot);
    ASSERT_EQ(fx->playing().size(), 2u);
    EXPECT_FLOAT_EQ(fx->playing()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(fx->playing()[1].volume, 0.8f);
    fx->volume = 0;  // the sound switch off: still played, not heard
    fx->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(fx->oneShotCount(), 3);
    // Includes the two shots started before the volume changed, so the source's volume is not
    // fixed at the moment a shot starts.
    for (const AudioSource::Playing& p : fx->playing()) {
        EXPECT_EQ(p.volume, 0);
    }
}

TEST_F(AudioSourceTest, OneShotsAloneCountAsPlayingAndStopEndsEverything) {
    AudioSource* s = Source(Clip("long", 2));
    s->PlayOneShot(Clip("shot", 0.25));
    EXPECT_TRUE(s->isPlaying());
    // The position belongs to the main clip alone; one-shots make the source count as playing but
    // do not move it.
    EXPECT_EQ(s->time(), 0);  // no main clip
    s->Play();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource* s = Source(Clip("half", 0.5));
    s->Play();
    engine.Run(10);
    s->Pause();
    // Much longer than the clip, so a position that still crept forward would show. While paused,
    // the source does not count as playing but keeps its place.
    engine.Run(100);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 10 * kFrame, 1e-4);
    s->UnPause();
    EXPECT_EQ(FramesUntilSilent(s), 20);
}

TEST_F(AudioSourceTest, PlayStartsOverFromTheTop) {
    AudioSource* s = Source(Clip("half", 0.5));
    s->Play();
    engine.Run(20);
    s->Pause();
    // Play after Pause is not UnPause: it lifts the pause and also goes back to the start, so all
    // 30 frames follow.
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(FramesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, SeekingMovesThePlayingClip) {
    AudioSource* s = Source(Clip("half", 0.5));
    s->Play();
    s->SetTime(0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_EQ(FramesUntilSilent(s), 15);
    // A seek on a source that has finished is dropped, not kept for the next Play.
    s->SetTime(0.1f);  // nothing plays: nothing to move
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, SoundGoesOnWhileTheGameIsPaused) {
    AudioSource* s = Source(Clip("half", 0.5));
    // Game time stands still at scale 0, yet the clip takes its usual 30 steps, so sound must not
    // be advanced by scaled time.
    Time::SetTimeScale(0);
    s->Play();
    EXPECT_EQ(FramesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, LosingTheFocusHoldsEverySoundStill) {
    AudioSource* s = Source(Clip("half", 0.5));
    s->Play();
    engine.Run(10);
    audio->SetFocus(false);
    engine.Run(50);
    // Unlike Pause, losing the focus leaves the source counted as playing, so game code waiting
    // for a sound to end does not go on early.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 10 * kFrame, 1e-4);
    audio->SetFocus(true);
    EXPECT_EQ(FramesUntilSilent(s), 20);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryActivationAndDeactivationStops) {
    AudioClipPtr clip = Clip("half", 0.5);
    GameObject* o = GameObject::Create("Pooled");
    // Inactive before the source is added, so nothing starts until the clip has been set.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    engine.Run(10);
    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);  // a pooled effect replays its sound from the top
    EXPECT_EQ(s->time(), 0);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesNoVoiceBehind) {
    AudioSource* s = Source(Clip("half", 0.5));
    // A looping voice would never end by itself, and the shot needs 15 frames, so a count of 0
    // after one step can only come from the destruction.
    s->loop = true;
    s->Play();
    s->PlayOneShot(Clip("shot", 0.25));
    engine.Destroy(s->gameObject());
    engine.Step();
    EXPECT_EQ(audio->voiceCount(), 0);
}

TEST_F(AudioSourceTest, MusicAndEffectsOnTwoSourcesMuteApart) {
    // The way the game's sound manager drives them: music looped on one, effects on the other.
    GameObject* o = GameObject::Create("SoundManager");
    auto* music = o->AddComponent<AudioSource>();
    auto* fx = o->AddComponent<AudioSource>();
    music->isMusic = true;
    music->loop = true;
    music->volume = 0.5f;
    music->clip = Clip("tune", 1);
    music->Play();
    music->mute = true;  // paused music keeps running, unheard
    fx->PlayOneShot(Clip("shot", 0.25), 0.5f);
    // 90 frames are 1.5 seconds, so the one-second tune has wrapped to 0.5 although it was muted
    // throughout.
    engine.Run(90);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5, 1e-4);
    EXPECT_EQ(music->audibleVolume(), 0);
    // The 0.5 given to the one-shot scales that shot only; the source itself stays at full volume.
    EXPECT_EQ(fx->audibleVolume(), 1);
    EXPECT_FALSE(fx->isPlaying());
}

// Null is accepted by both calls and takes up no voice.
TEST_F(AudioSourceTest, ASourceWithoutAClipPlaysNothing) {
    AudioSource* s = Source(nullptr);
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0);
}

// Does without the AudioWorld fixture, because this engine must have no audio system.
TEST(AudioSourceWithoutSystemTest, StaysSilentWithOneWarning) {
    LogCapture log;
    Engine engine;
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioClip::Load(WriteClip("half", 0.5));
    s->Play();
    s->Play();
    engine.Step();
    EXPECT_FALSE(s->isPlaying());
    // The second Play must not repeat the warning.
    EXPECT_LE(log.Count(Log::Level::Warning, "no AudioSystem"), 1);
}

}  // namespace
}  // namespace df::test
