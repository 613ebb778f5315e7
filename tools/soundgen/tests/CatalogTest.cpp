// The written files: WAV bytes, the index, the output folder, and the game's library.
#include "Catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "EffectLibrary.h"
#include "MusicLibrary.h"
#include "TestClips.h"
#include "WavWriter.h"

namespace df::soundgen {
namespace {

// Rebuilds the value from its lowest byte up. The top byte is widened to unsigned first, since 128
// or more shifted by 24 would not fit a signed int.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The cast brings the sign back: bytes 00 C0 read as -16384. Header fields go through it too,
// which works while they stay below 32768.
std::int16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

TEST(WavWriterTest, WritesA16BitPcmHeaderAndLittleEndianSamples) {
    Clip clip(2, 3);
    const double samples[] = {0.5, -0.5, 1.5, -2.0, 0.0, 1.0};
    for (std::size_t i = 0; i < 6; ++i) {
        // Frame i / 2, channel i % 2: the array is listed in the order the file should hold it, so
        // i = 3 puts -2.0 in the right channel of frame 1.
        clip.At(i / 2, static_cast<int>(i % 2)) = samples[i];
    }
    const std::vector<std::uint8_t> wav = WavWriter::Encode(clip);
    // Three frames of two channels at two bytes each make 12 bytes of data. This has to be an
    // ASSERT, since the reads below index the bytes without a bounds check.
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(Read32(wav, 4), 36u + 12u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Read32(wav, 16), 16u);
    EXPECT_EQ(Read16(wav, 20), 1);  // PCM
    EXPECT_EQ(Read16(wav, 22), 2);  // channels
    EXPECT_EQ(Read32(wav, 24), 44100u);
    EXPECT_EQ(Read32(wav, 28), 44100u * 4u);
    EXPECT_EQ(Read16(wav, 32), 4);  // bytes per frame
    EXPECT_EQ(Read16(wav, 34), 16);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(Read32(wav, 40), 12u);
    // 0.5 scales to 16383.5 and rounds away from zero, to 16384. 1.5 and -2.0 are held at full
    // scale instead of wrapping round to the other sign.
    const std::int16_t expected[] = {16384, -16384, 32767, -32767, 0, 32767};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Read16(wav, 44 + 2 * i), expected[i]) << i;
    }
}

// Gives each test a folder path named after the test, so two tests of the fixture cannot disturb
// each other. The folder itself is not created here; a test that needs it makes it or lets Write
// do so.
class CatalogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() /
            ("soundgen-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name; a missing folder is no
        // error.
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(CatalogTest, WritesFilesAndIndexAndDropsStaleSounds) {
    // An ofstream does not create folders, so sfx must exist before the two old files are put in
    // it. The music folder is left out, so the size check on hum.wav also shows that Write creates
    // it.
    std::filesystem::create_directories(folder_ / "sfx");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before Write runs.
    std::ofstream(folder_ / "sfx" / "renamed.wav") << "old";
    std::ofstream(folder_ / "sfx" / "notes.txt") << "keep";

    Catalog catalog;
    // 22050 frames at 44100 per second last half a second, the 0.500 expected in the index.
    catalog.Add(Catalog::Make("sfx/beep.wav", testing::Sine(441.0, 22050), {}));
    catalog.Add(Catalog::Make("music/hum.wav", testing::Sine(441.0, 44100), {.loops = true}));
    catalog.Write(folder_);

    EXPECT_FALSE(std::filesystem::exists(folder_ / "sfx" / "renamed.wav"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "sfx" / "notes.txt"));
    EXPECT_EQ(std::filesystem::file_size(folder_ / "sfx" / "beep.wav"), 44u + 22050u * 2u);
    EXPECT_EQ(std::filesystem::file_size(folder_ / "music" / "hum.wav"), 44u + 44100u * 2u);
    std::ifstream index(folder_ / "index.json");
    const std::string json{std::istreambuf_iterator<char>(index), std::istreambuf_iterator<char>()};
    // The whole text is compared, so spacing, field order and the three decimals all count. The
    // sfx entry was added first and must come first, which sorting by path would break.
    EXPECT_EQ(json,
              "{\n  \"sampleRate\": 44100,\n  \"files\": [\n"
              "    {\"path\": \"sfx/beep.wav\", \"kind\": \"sfx\", \"duration\": 0.500, "
              "\"loop\": false, \"channels\": 1},\n"
              "    {\"path\": \"music/hum.wav\", \"kind\": \"music\", \"duration\": 1.000, "
              "\"loop\": true, \"channels\": 1}\n  ]\n}\n");
}

TEST_F(CatalogTest, ProblemsNameTheFile) {
    Catalog catalog;
    catalog.Add(Catalog::Make("sfx/quiet.wav", Clip(1, 100), {}));
    // 441 Hz over 44100 frames is exactly 441 cycles, so the end meets the start and the loop has
    // no seam to complain about.
    catalog.Add(Catalog::Make("sfx/fine.wav", testing::Sine(441.0, 44100), {.loops = true}));
    const std::vector<std::string> problems = catalog.Problems();
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // message and leaves its ending free.
    EXPECT_EQ(problems[0].rfind("sfx/quiet.wav is silent", 0), 0u) << problems[0];
}

TEST(LibraryTest, HoldsEverySoundTheGameAsksForOnce) {
    std::set<std::string> effects;
    std::set<std::string> loops;
    for (const Effect& effect : EffectLibrary::All()) {
        // insert reports false for a name already in the set, which is how a duplicate shows up.
        EXPECT_TRUE(effects.insert(effect.name).second) << "twice: " << effect.name;
        if (effect.loops) {
            loops.insert(effect.name);
        }
    }
    for (const char* name : {"click",         "coin",       "pickup",
                             "powerup",       "jump",       "doublejump",
                             "land",          "hurt",       "die",
                             "throw",         "hit",        "explode",
                             "break",         "bump",       "spring",
                             "door",          "locked",     "switch",
                             "teleport",      "checkpoint", "win",
                             "lose",          "key",        "heart",
                             "life",          "enemy_hurt", "enemy_die",
                             "boss_roar",     "shoot",      "laser",
                             "fire",          "slide_loop", "invulnerable_loop",
                             "countdown_tick"}) {
        // A set counts a name as 0 or 1, so this checks only that the sound exists. The list is a
        // minimum: fire_loop is not in it and does no harm.
        EXPECT_EQ(effects.count(name), 1u) << name;
    }
    // Unlike the names above, this must match exactly, so adding a looping effect to EffectLibrary
    // means adding it here as well.
    EXPECT_EQ(loops, (std::set<std::string>{"slide_loop", "invulnerable_loop", "fire_loop",
                                            "arena_warning_loop"}));

    std::set<std::string> songs;
    for (const Song& song : MusicLibrary::All()) {
        EXPECT_TRUE(songs.insert(song.name).second) << "twice: " << song.name;
        // Both directions are checked: finish must not loop, and every other tune must.
        EXPECT_EQ(song.loops, song.name != "finish") << song.name;
    }
    // Also an exact match: a tune added, dropped or renamed fails here until the list follows.
    EXPECT_EQ(songs, (std::set<std::string>{"menu", "world_chooser", "map", "forest", "desert",
                                            "lava", "boss", "finish", "story"}));
}

}  // namespace
}  // namespace df::soundgen
