/*
 * Checks what is heard, and how loudly, by reading the state of audio players that make no real
 * sound. Effects and music go through the sound manager's static calls to two shared players,
 * while placed, moving and range loops use players on their own objects. Most tests create a
 * manager, act, run frames at 60 a second and then inspect clips, volumes and voice counts. The
 * fixture clears the clip cache and the global run values before and after each test, because both
 * outlive the engine.
 */
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "level/ChangeGameMusic.h"
#include "level/PlaySoundWhenObjMovingHelper.h"
#include "level/PlaySoundWhenPlayerInRange.h"
#include "movement/Controller2D.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Random.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/Sound3DObject.h"
#include "sound/SoundManager.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

// The moving and range loops look at the hero once in this many frames, so the waits below are
// counted in it.
constexpr int kFramesPerCheck = 6;  // 0.1 s

// A silent audio system, scratch clips of known lengths and a sound manager created the way a
// scene creates it.
class SoundWorld : public ::testing::Test {
  protected:
    SoundWorld() {
        AudioClip::ClearCache();
        GlobalValue::ResetRunValues();
        // A fixed seed makes the random clip choices the same in every run.
        Random::InitState(1);
        engine.AddSystem(std::make_unique<AudioSystem>(true));
    }
    ~SoundWorld() override {
        GlobalValue::ResetRunValues();
        AudioClip::ClearCache();
    }

    // The length decides how long a clip that does not loop stays among the playing voices: 0.5 s
    // is 30 frames.
    static AudioClipPtr Clip(const std::string& name, double seconds = 1) {
        return AudioClip::Load(WriteClip(name, seconds));
    }
    // No engine step is needed afterwards: tests use Instance and both players straight after this
    // call.
    static SoundManager* MakeManager() {
        return GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    // Needs a living manager, as does Music below; tests without one count the audio system's
    // voices instead.
    static AudioSource& Fx() { return *SoundManager::Instance->soundFx; }
    static AudioSource& Music() { return *SoundManager::Instance->musicAudio; }
    // The one-shot started last on the effects player.
    static AudioSource::Playing LastEffect() {
        const auto playing = Fx().playing();
        // With nothing playing this gives an empty record instead of reading past the list.
        return playing.empty() ? AudioSource::Playing{} : playing.back();
    }

    // A hero that stays where it is put: sound checks only need its position.
    Player* StillHero(Vector3 at) {
        auto* hero = ShippedHero<Player>({at.x, at.y});
        // The builder takes only x and y, so the depth that some cases use has to be set here.
        hero->transform()->SetPosition(at);
        hero->Frozen(true);
        return hero;
    }
    // The game is not started here, and the hero may be null when a test only needs the session's
    // music.
    GameManager* SessionWith(Player* hero) {
        auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->Player = hero;
        return gm;
    }

    Engine engine;
};

TEST_F(SoundWorld, ANewManagerTakesOverWithUnmutedPlayersAtTheCreationVolumes) {
    SoundManager* first = MakeManager();
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_TRUE(Music().loop);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 1);
    // Both volumes and the mute are moved away from their creation values, so the checks on the
    // next manager cannot pass on leftovers.
    SoundManager::SetMusicVolume(0);
    SoundManager::SetSoundVolume(0);
    SoundManager::PauseMusic(true);

    engine.Destroy(first->gameObject());
    // Destroy is followed by a step before Instance is expected to be empty.
    engine.Step();
    EXPECT_FALSE(SoundManager::Instance);
    // The switches are the menus' business: a manager comes up loud whatever they say.
    GlobalValue::isSound = false;
    GlobalValue::isMusic = false;
    SoundManager* next = MakeManager();
    EXPECT_EQ(SoundManager::Instance.get(), next);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 1);
    EXPECT_FALSE(Music().mute);
}

// One way of calling PlaySfx and the volume it should be heard at. When withVolume is false,
// volume is not passed and the clip plays at 1.
struct EffectCase {
    std::string name;
    float soundVolume;  // what the sound switch (or anyone) set
    bool fromList;
    bool withVolume;
    float volume;
    float heard;
};

// The test framework finds this by argument type and prints the case's name in failure messages
// instead of raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds a parameter to the existing fixture; the other parameterized suites below are built the
// same way.
class EffectVolumeTest : public SoundWorld, public ::testing::WithParamInterface<EffectCase> {};

// The two flags choose one of four overloads, and the same expectations hold for each: one voice,
// the right clip, and the product of both volumes.
TEST_P(EffectVolumeTest, AnEffectIsHeardAtTheEffectsVolumeTimesItsOwn) {
    const EffectCase& c = GetParam();
    MakeManager();
    SoundManager::SetSoundVolume(c.soundVolume);
    const AudioClipPtr clip = Clip("bip");
    if (c.fromList && c.withVolume) {
        SoundManager::PlaySfx(std::vector<AudioClipPtr>{clip}, c.volume);
    } else if (c.fromList) {
        SoundManager::PlaySfx(std::vector<AudioClipPtr>{clip});
    } else if (c.withVolume) {
        SoundManager::PlaySfx(clip, c.volume);
    } else {
        SoundManager::PlaySfx(clip);
    }
    ASSERT_EQ(Fx().oneShotCount(), 1);
    EXPECT_EQ(LastEffect().clip, clip);
    EXPECT_FLOAT_EQ(LastEffect().volume, c.heard);
    // A clip's own volume must not stay behind on the player, or it would change later effects.
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), c.soundVolume);
}

// EffectsVolumeCountsOnce uses 0.5 for both factors: 0.5 * 0.5 = 0.25, whereas applying the
// effects volume twice would give 0.125. The switch-off cases multiply by 0, so the voice exists
// but is silent.
INSTANTIATE_TEST_SUITE_P(
    Rules, EffectVolumeTest,
    ::testing::Values(EffectCase{"SwitchOnFullVolume", 1, false, false, 1, 1},
                      EffectCase{"SwitchOnHalfVolume", 1, false, true, 0.5f, 0.5f},
                      EffectCase{"SwitchOffIsSilent", 0, false, true, 0.5f, 0},
                      EffectCase{"EffectsVolumeCountsOnce", 0.5f, false, true, 0.5f, 0.25f},
                      EffectCase{"ListOfOneSwitchOn", 1, true, false, 1, 1},
                      EffectCase{"ListOfOneHalfVolume", 1, true, true, 0.5f, 0.5f},
                      EffectCase{"ListOfOneSwitchOff", 0, true, true, 0.5f, 0}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(SoundWorld, EffectsOverlapAndAClickPlaysTheClickSound) {
    SoundManager* sm = MakeManager();
    sm->soundClick = Clip("click");
    const AudioClipPtr boom = Clip("boom");
    SoundManager::PlaySfx(boom, 0.3f);
    // Ten frames are about 0.17 s of a 1 s clip, so the first effect is still sounding when the
    // click starts.
    engine.Run(10);
    SoundManager::Click();
    const auto playing = Fx().playing();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].clip, boom);
    EXPECT_EQ(playing[1].clip, sm->soundClick);
    // The click plays at full volume and does not inherit the 0.3 of the effect before it.
    EXPECT_FLOAT_EQ(playing[1].volume, 1);
    // Effects never touch the music.
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(SoundWorld, AListPlaysOneOfItsClipsChosenEvenly) {
    MakeManager();
    const std::vector<AudioClipPtr> clips = {Clip("a", 0.01), Clip("b", 0.01), Clip("c", 0.01)};
    constexpr int kPicks = 300;
    std::map<AudioClipPtr, int> picked;
    for (int i = 0; i < kPicks; ++i) {
        SoundManager::PlaySfx(clips, 1);
        // Exactly one voice means that the previous pick has ended and that the list did not start
        // several clips at once.
        ASSERT_EQ(Fx().oneShotCount(), 1) << "pick " << i;
        ++picked[LastEffect().clip];
        engine.Step();  // a 0.01 s clip is over after one frame
    }
    // Three keys mean that every clip was picked at least once and that nothing outside the list
    // was played.
    ASSERT_EQ(picked.size(), clips.size());
    for (const AudioClipPtr& c : clips) {
        // An even choice gives about 100 of 300 picks to each clip; the bounds accept 61 to 149.
        EXPECT_GT(picked[c], kPicks / 5) << c->name();
        EXPECT_LT(picked[c], kPicks / 2) << c->name();
    }
}

TEST_F(SoundWorld, MissingClipsAndAnEmptyListPlayNothing) {
    SoundManager* sm = MakeManager();
    // The explicit types choose between the single-clip and the list overload.
    SoundManager::PlaySfx(AudioClipPtr{});
    SoundManager::PlaySfx(std::vector<AudioClipPtr>{});
    SoundManager::PlaySfx(std::vector<AudioClipPtr>{}, 1);
    // The new manager has no click clip and no game music assigned yet, so this call and the next
    // are missing-clip cases too.
    SoundManager::Click();
    SoundManager::PlayGameMusic();
    EXPECT_EQ(Fx().oneShotCount(), 0);
    EXPECT_FALSE(Music().isPlaying());

    // A missing clip leaves the music that plays alone.
    sm->musicsGame = Clip("theme", 10);
    SoundManager::PlayGameMusic();
    // A null clip must neither stop the theme nor replace it.
    SoundManager::PlayMusic(AudioClipPtr{}, 0.2f);
    EXPECT_EQ(Music().clip, sm->musicsGame);
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SoundWorld, WithoutAManagerEveryOperationDoesNothing) {
    const AudioClipPtr clip = Clip("bip");
    SoundManager::SetMusicVolume(1);
    SoundManager::SetSoundVolume(1);
    SoundManager::PauseMusic(true);
    SoundManager::Click();
    SoundManager::PlaySfx(clip);
    SoundManager::PlaySfx(std::vector<AudioClipPtr>{clip}, 0.5f);
    // The type of the second argument picks the overload: a bool says whether the music loops, a
    // float is a volume.
    SoundManager::PlayMusic(clip, true);
    SoundManager::PlayMusic(clip, 0.5f);
    SoundManager::PlayGameMusic();
    // Without a manager there is no player to ask, and the volumes read as 0 even after being set
    // to 1 above.
    EXPECT_EQ(SoundManager::MusicVolume(), 0);
    EXPECT_EQ(SoundManager::SoundVolume(), 0);
    // Counts the voices of the whole audio system, since there is no effects or music player to
    // look at.
    EXPECT_EQ(engine.GetSystem<AudioSystem>()->voiceCount(), 0);
}

TEST_F(SoundWorld, MusicStartsFromTheBeginningAndKeepsTheMusicVolume) {
    SoundManager* sm = MakeManager();
    sm->musicsGame = Clip("theme", 10);
    sm->musicsGameVolume = 0.9f;
    SoundManager::PlayGameMusic();
    EXPECT_EQ(Music().clip, sm->musicsGame);
    EXPECT_TRUE(Music().loop);
    engine.Run(30);
    // 30 frames are 0.5 s; the lower bound of 0.4 leaves room for how the position is counted.
    EXPECT_GT(Music().time(), 0.4f);

    const AudioClipPtr dialog = Clip("dialog", 10);
    SoundManager::PlayMusic(dialog, 0.2f);
    EXPECT_EQ(Music().clip, dialog);
    // Read before any step, so 0 shows that the new clip does not take over the old one's
    // position.
    EXPECT_EQ(Music().time(), 0);
    // Neither argument volume reaches the music player: only MusicVolume does.
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Music().audibleVolume(), 0.5f);
    // The game music's own volume is heard only once it is handed over explicitly like this.
    SoundManager::SetMusicVolume(sm->musicsGameVolume);
    EXPECT_FLOAT_EQ(Music().audibleVolume(), 0.9f);

    // The finish panel's music plays once.
    const AudioClipPtr finish = Clip("finish", 0.5);
    SoundManager::PlayMusic(finish, false);
    EXPECT_FALSE(Music().loop);
    // 0.5 s at 60 frames a second, with no second pass because looping is off.
    EXPECT_EQ(FramesUntilSilentIn(engine, &Music()), 30);
}

TEST_F(SoundWorld, PausedMusicRunsOnSilentlyAndAChangeIsHeardOnlyOnResume) {
    SoundManager* sm = MakeManager();
    sm->musicsGame = Clip("theme", 10);
    SoundManager::PlayGameMusic();
    // Pausing mutes the player rather than stopping it: the voice stays and its position moves on,
    // as the checks after the run show.
    SoundManager::PauseMusic(true);
    engine.Run(30);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_GT(Music().time(), 0.4f);
    EXPECT_EQ(Music().audibleVolume(), 0);

    const AudioClipPtr finish = Clip("finish", 5);
    // Starting new music must not lift the mute, or a paused game would suddenly be heard.
    SoundManager::PlayMusic(finish, false);
    EXPECT_EQ(Music().clip, finish);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().audibleVolume(), 0);
    SoundManager::PauseMusic(false);
    // The volume set at creation returns, since pausing left it alone.
    EXPECT_FLOAT_EQ(Music().audibleVolume(), 0.5f);
    EXPECT_EQ(Music().playing().front().clip, finish);
}

// A level number, the number of musics the session has, whether it may choose among them, and the
// music that should result.
struct LevelMusicCase {
    int levelPlaying;
    int musics;
    bool playGameMusic;
    int expected;  // index into the level musics; -1 = the scene's game music
};

void PrintTo(const LevelMusicCase& c, std::ostream* os) {
    *os << "level " << c.levelPlaying << " of " << c.musics << " musics";
}

class LevelMusicTest : public SoundWorld, public ::testing::WithParamInterface<LevelMusicCase> {};

TEST_P(LevelMusicTest, StartingPlayChoosesOneMusicForEachWorldsTenLevels) {
    const LevelMusicCase& c = GetParam();
    SoundManager* sm = MakeManager();
    const AudioClipPtr sceneMusic = Clip("scene", 10);
    sm->musicsGame = sceneMusic;
    // No hero is needed to choose the music.
    GameManager* gm = SessionWith(nullptr);
    gm->playGameMusic = c.playGameMusic;
    for (int i = 0; i < c.musics; ++i) {
        gm->backgroundMusics.push_back(Clip("world" + std::to_string(i), 10));
    }
    GlobalValue::levelPlaying = c.levelPlaying;
    engine.Step();
    // A step alone starts no music; StartGame both chooses it and plays it.
    EXPECT_FALSE(Music().isPlaying());
    gm->StartGame();
    // The index is used only when it is not negative, so -1 never reaches the list.
    const AudioClipPtr expected =
        c.expected < 0 ? sceneMusic : gm->backgroundMusics[static_cast<size_t>(c.expected)];
    // The chosen clip also replaces the manager's game music, so a later PlayGameMusic would start
    // the same one.
    EXPECT_EQ(sm->musicsGame, expected);
    EXPECT_EQ(Music().clip, expected);
    EXPECT_TRUE(Music().isPlaying());
}

// The index follows (level - 1) / 10: level 11 gives 1 and level 21 gives 2. Negative levels use
// music 0, and so does level 25 when there is just one music. With an empty list or playGameMusic
// off, the scene's own music stays. Cases are named by index because a minus sign is not allowed
// in a test name.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelMusicTest,
    // A world's boss level (10, 20) keeps its world's music.
    ::testing::Values(LevelMusicCase{-1, 3, true, 0}, LevelMusicCase{9, 3, true, 0},
                      LevelMusicCase{10, 3, true, 0}, LevelMusicCase{11, 3, true, 1},
                      LevelMusicCase{20, 3, true, 1}, LevelMusicCase{21, 3, true, 2},
                      LevelMusicCase{25, 3, true, 2}, LevelMusicCase{25, 1, true, 0},
                      LevelMusicCase{-25, 3, true, 0}, LevelMusicCase{12, 0, true, -1},
                      LevelMusicCase{12, 3, false, -1}),
    [](const auto& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

TEST_F(SoundWorld, AMusicAreaChangesTheMusicOnceAndOnlyForTheHero) {
    MakeManager();
    // Started without looping, so that looping later on can only come from the area.
    SoundManager::PlayMusic(Clip("level", 10), false);
    GameObject* area = GameObject::Create("MusicArea");
    auto* zone = area->AddComponent<BoxCollider2D>();
    // Reaches one unit to each side of its centre, so objects at x = 10 or -10 are well outside.
    zone->SetSize({2, 2});
    zone->SetIsTrigger(true);
    auto* change = area->AddComponent<ChangeGameMusic>();
    change->gameMusic = Clip("cave", 10);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition({-10, 0, 0});
    crate->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    Player* hero = StillHero({10, 0, 0});
    engine.Run(5);

    // The crate enters first: a collider that is not the hero must not use up the area's single
    // change.
    crate->transform().SetPosition({0, 0, 0});
    engine.Run(5);
    EXPECT_FALSE(change->isWorked);
    EXPECT_NE(Music().clip, change->gameMusic);

    hero->transform()->SetPosition({0, 0, 0});
    engine.Run(5);
    EXPECT_TRUE(change->isWorked);
    EXPECT_EQ(Music().clip, change->gameMusic);
    EXPECT_TRUE(Music().loop);

    // Out, a change by someone else, and in again: the area has done its work.
    hero->transform()->SetPosition({10, 0, 0});
    engine.Run(5);
    const AudioClipPtr boss = Clip("boss", 10);
    // Different music makes a second trigger visible; with the cave music still playing, a repeat
    // would look the same.
    SoundManager::PlayMusic(boss, false);
    hero->transform()->SetPosition({0, 0, 0});
    engine.Run(5);
    EXPECT_EQ(Music().clip, boss);
}

TEST_F(SoundWorld, APlacedLoopPlaysOnItsOwnPlayerWithThePlacedSettings) {
    GameObject* falls = GameObject::Create("Waterfall");
    // The loop component is expected to use this player and leave its settings as they were
    // placed.
    auto* placed = falls->AddComponent<AudioSource>();
    placed->loop = true;
    placed->spatialBlend = 1;
    placed->maxDistance = 12;
    auto* loop = falls->AddComponent<Sound3DObject>();
    loop->loop3DSound = Clip("water", 0.5);
    GameObject* quiet = GameObject::Create("Quiet");
    auto* idle = quiet->AddComponent<AudioSource>();
    // Has no clip assigned, so its player must stay idle.
    quiet->AddComponent<Sound3DObject>();
    engine.Run(60);  // two passes of the clip
    EXPECT_EQ(placed->clip, loop->loop3DSound);
    EXPECT_TRUE(placed->isPlaying());
    EXPECT_TRUE(placed->loop);
    EXPECT_EQ(placed->spatialBlend, 1);
    EXPECT_FALSE(idle->isPlaying());
}

// A hero position and the loop volume expected there, shared by the moving and the range loop
// tests.
struct NearCase {
    std::string name;
    Vector3 hero;  // relative to the sound's object
    bool moving;
    float heard;  // the loop's volume once checked
};

void PrintTo(const NearCase& c, std::ostream* os) {
    *os << c.name;
}

class MovingLoopTest : public SoundWorld, public ::testing::WithParamInterface<NearCase> {};

// The loop keeps playing in every case, and nearness and motion only change its volume. That is
// why the test expects it to be playing even where 0 should be heard.
TEST_P(MovingLoopTest, AMovingObjectIsHeardOnlyWhileItMovesNearTheHero) {
    const NearCase& c = GetParam();
    GameObject* platform = GameObject::Create("Platform");
    auto* helper = platform->AddComponent<PlaySoundWhenObjMovingHelper>();
    helper->movingSound = Clip("hum", 0.5);
    SessionWith(StillHero(c.hero));
    // 24 frames cover four check intervals, so the result does not hang on the silent first check.
    for (int frame = 0; frame < 4 * kFramesPerCheck; ++frame) {
        if (c.moving) {
            // A small shift every frame, 0.23 units in all, so each check finds new motion while
            // the distance to the hero hardly changes.
            platform->transform().SetPosition({0.01f * static_cast<float>(frame), 0, 0});
        }
        engine.Step();
    }
    // The test adds no audio source to the platform, so this player comes from the helper.
    ASSERT_TRUE(helper->soundScr);
    EXPECT_EQ(helper->soundScr->clip, helper->movingSound);
    EXPECT_TRUE(helper->soundScr->loop);
    EXPECT_TRUE(helper->soundScr->isPlaying());
    EXPECT_FLOAT_EQ(helper->soundScr->volume, c.heard);
}

// The near hero is about 5.75 units away and the far one about 6. In the depth case the distance
// is 3 in the plane but about 20.2 in space, and the loop is still heard, so depth does not count
// here. 0.6 is the volume the helper has when nobody sets one.
INSTANTIATE_TEST_SUITE_P(
    Places, MovingLoopTest,
    ::testing::Values(NearCase{"MovingNear", {3, 4.9f, 0}, true, 0.6f},
                      NearCase{"MovingNearInThePlaneFarInDepth", {3, 0, 20}, true, 0.6f},
                      NearCase{"MovingFar", {-6, 0.1f, 0}, true, 0},
                      NearCase{"StillNear", {1, 0, 0}, false, 0}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(SoundWorld, AMovingLoopFallsSilentAtTheFirstCheckThatFindsItStill) {
    GameObject* saw = GameObject::Create("Saw");
    auto* helper = saw->AddComponent<PlaySoundWhenObjMovingHelper>();
    helper->movingSound = Clip("whirr", 0.5);
    SessionWith(StillHero({1, 0, 0}));
    engine.Step();
    // The first check runs at once and, having seen no motion yet, keeps it silent.
    EXPECT_EQ(helper->soundScr->volume, 0);
    float x = 0;
    for (int frame = 0; frame < 3 * kFramesPerCheck; ++frame) {
        // Accumulated so that no two frames share a position; standing still for a whole interval
        // would silence the loop.
        x += 0.05f;
        saw->transform().SetPosition({x, 0, 0});
        engine.Step();
    }
    EXPECT_FLOAT_EQ(helper->soundScr->volume, 0.6f);
    // The check under way may still see the last step; the one after it cannot.
    int silentAfter = 0;
    // The bound ends the wait if the loop never falls silent: the counter then stops at 13, and
    // the check against 12 fails instead of the test hanging.
    while (helper->soundScr->volume > 0 && silentAfter <= 2 * kFramesPerCheck) {
        engine.Step();
        ++silentAfter;
    }
    EXPECT_LE(silentAfter, 2 * kFramesPerCheck);
    // Silence comes from volume 0, not from stopping the player.
    EXPECT_TRUE(helper->soundScr->isPlaying());
}

class RangeLoopTest : public SoundWorld, public ::testing::WithParamInterface<NearCase> {};

TEST_P(RangeLoopTest, ALoopIsHeardOnlyWhileTheHeroIsNear) {
    const NearCase& c = GetParam();
    GameObject* torch = GameObject::Create("Torch");
    auto* range = torch->AddComponent<PlaySoundWhenPlayerInRange>();
    range->movingSound = Clip("crackle", 0.5);
    // Differs from the 0.6 that applies when nothing is set, so the result shows that this value
    // is used.
    range->volume = 0.4f;
    SessionWith(StillHero(c.hero));
    // The first check runs with the first step, before any 0.1 s has passed.
    engine.Step();
    ASSERT_TRUE(range->soundScr);
    EXPECT_TRUE(range->soundScr->isPlaying());
    EXPECT_FLOAT_EQ(range->soundScr->volume, c.heard);
}

// Unlike the moving loop, this one counts depth: the same hero at {3, 0, 20} is too far away to
// hear it.
INSTANTIATE_TEST_SUITE_P(Places, RangeLoopTest,
                         ::testing::Values(NearCase{"Near", {3, 4.9f, 0}, false, 0.4f},
                                           NearCase{
                                               "NearInThePlaneFarInDepth", {3, 0, 20}, false, 0},
                                           NearCase{"Far", {6, 0.1f, 0}, false, 0}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(SoundWorld, ARangeLoopFollowsTheHeroInAndOut) {
    GameObject* torch = GameObject::Create("Torch");
    auto* range = torch->AddComponent<PlaySoundWhenPlayerInRange>();
    range->movingSound = Clip("crackle", 0.5);
    Player* hero = StillHero({20, 0, 0});
    SessionWith(hero);
    engine.Step();
    EXPECT_EQ(range->soundScr->volume, 0);
    hero->transform()->SetPosition({2, 0, 0});
    // One frame more than the interval, so at least one check falls after the move wherever the
    // last one was.
    engine.Run(kFramesPerCheck + 1);
    EXPECT_FLOAT_EQ(range->soundScr->volume, 0.6f);
    hero->transform()->SetPosition({20, 0, 0});
    engine.Run(kFramesPerCheck + 1);
    EXPECT_EQ(range->soundScr->volume, 0);
}

// ---- the hero's sounds ----

struct HeroSoundCase {
    std::string name;
    std::function<void(Engine&, Player&)> act;
    AudioClipPtr Player::*single = nullptr;
    std::vector<AudioClipPtr> Player::*list = nullptr;
    float heard;
};

void PrintTo(const HeroSoundCase& c, std::ostream* os) {
    *os << c.name;
}

class HeroSoundTest : public SoundWorld, public ::testing::WithParamInterface<HeroSoundCase> {
  protected:
    // A playing hero standing on a floor, every sound a clip of its own at a volume of its own.
    Player* HeroOnTheFloor() {
        TileGround("Floor", -20, 20);
        auto* hero = ShippedHero<Player>({0, 0.05f});
        hero->jumpSound = {Clip("jump")};
        hero->jumpSoundVolume = 0.3f;
        hero->landSound = Clip("land");
        hero->landSoundVolume = 0.4f;
        hero->hurtSound = {Clip("hurt")};
        hero->hurtSoundVolume = 0.7f;
        hero->deadSound = {Clip("dead")};
        hero->deadSoundVolume = 0.9f;
        // No volume is set for this one; the Respawn case expects 0.8.
        hero->respawnSound = Clip("respawn");
        // The hero starts slightly above the floor and needs these frames to settle before play
        // begins.
        engine.Run(3);
        hero->IPlay();
        return hero;
    }
};

TEST_P(HeroSoundTest, EachMomentPlaysItsSoundThroughTheManager) {
    const HeroSoundCase& c = GetParam();
    MakeManager();
    Player* hero = HeroOnTheFloor();
    ASSERT_TRUE(hero->isGrounded());
    // Settling may already have started a landing sound, so the action is measured against this
    // count rather than against zero.
    const int before = Fx().oneShotCount();
    c.act(engine, *hero);
    // Reads the clip from this hero through the member pointer; the lists set up above hold one
    // clip, so the front is the only possible choice.
    const AudioClipPtr expected = c.single ? hero->*c.single : (hero->*c.list).front();
    ASSERT_EQ(Fx().oneShotCount(), before + 1);
    EXPECT_EQ(LastEffect().clip, expected);
    EXPECT_FLOAT_EQ(LastEffect().volume, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, HeroSoundTest,
    ::testing::Values(HeroSoundCase{"Jump", [](Engine&, Player& p) { p.Jump(); }, nullptr,
                                    &Player::jumpSound, 0.3f},
                      HeroSoundCase{"Land",
                                    [](Engine& e, Player& p) {
                                        p.transform()->SetPosition({0, 1, 0});
                                        // One step refreshes the grounded state after the lift.
                                        // Without it the loop would see the old value and end
                                        // before the hero has fallen.
                                        e.Step();
                                        // Stops at the landing, or after 60 frames if there is
                                        // none, in which case the voice count fails the test.
                                        for (int i = 0; i < 60 && !p.isGrounded(); ++i) {
                                            e.Step();
                                        }
                                    },
                                    &Player::landSound, nullptr, 0.4f},
                      HeroSoundCase{"Hurt",
                                    [](Engine&, Player& p) { p.TakeDamage(1, {}, nullptr, {}); },
                                    nullptr, &Player::hurtSound, 0.7f},
                      HeroSoundCase{"Death", [](Engine&, Player& p) { p.Kill(); }, nullptr,
                                    &Player::deadSound, 0.9f},
                      HeroSoundCase{"Respawn",
                                    [](Engine&, Player& p) {
                                        // The hero is not killed first, because a death plays its
                                        // own sound and would add a second voice.
                                        p.RespawnAt({3, 0});
                                    },
                                    &Player::respawnSound, nullptr, 0.8f}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(SoundWorld, TheHeroLandsWithOneSoundAndIsSilentWithoutAManager) {
    TileGround("Floor", -20, 20);
    auto* hero = ShippedHero<Player>({0, 0.5f});
    hero->landSound = Clip("land");
    hero->jumpSound = {Clip("jump")};
    hero->deadSound = {Clip("dead")};
    hero->IPlay();
    MakeManager();
    // The landing clip lasts 60 frames and starts only once the hero has fallen, so it is still
    // counted when this run ends.
    engine.Run(60);
    ASSERT_TRUE(hero->isGrounded());
    // Standing on is not landing again.
    EXPECT_EQ(Fx().oneShotCount(), 1);

    // Removes the manager while the hero lives on, so the hero's later sounds have nowhere to go.
    engine.Destroy(SoundManager::Instance->gameObject());
    engine.Step();
    // The god-mode loop waits at volume 0 from the start; nothing else may sound.
    const int waiting = engine.GetSystem<AudioSystem>()->voiceCount();
    // Both moments have clips assigned and would add voices if a manager were present.
    hero->Jump();
    hero->Kill();
    EXPECT_EQ(engine.GetSystem<AudioSystem>()->voiceCount(), waiting);
}

}  // namespace
}  // namespace df::test
