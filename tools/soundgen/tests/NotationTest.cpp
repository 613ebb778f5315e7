/*
 * Checks how written music becomes numbers: pitches to MIDI notes and frequencies, chord names to
 * a root and intervals, and timed or hit lines to steps. ParsePitch and ParseChord answer a bad
 * name with an empty optional, while Frequency and the line parsers throw. ErrorFrom catches what
 * was thrown so that the message can be compared word for word.
 */
#include "Notation.h"

#include <gtest/gtest.h>

#include "TestClips.h"

namespace df::soundgen {
namespace {

using testing::ErrorFrom;

// A note is 12 * (octave + 1) plus its semitones above C, so G9 is 120 + 7 = 127. The octave
// belongs to the letter and not to the result: Cb4 is one below C4, and B#3 is the same note as
// C4.
TEST(NotationTest, PitchNamesMapToMidiNotes) {
    const struct {
        const char* name;
        int midi;
    } cases[] = {{"C4", 60},  {"A4", 69},  {"F#3", 54}, {"Bb2", 46},
                 {"Cb4", 59}, {"B#3", 60}, {"C-1", 0},  {"G9", 127}};
    for (const auto& c : cases) {
        EXPECT_EQ(Notation::ParsePitch(c.name), c.midi) << c.name;
    }
    // Letters must be capitals and an octave is required. C10 would be 132, past the top MIDI note
    // of 127.
    for (const char* bad : {"H4", "C", "c4", "C#x", "C10", "", "E#", "4C"}) {
        EXPECT_FALSE(Notation::ParsePitch(bad).has_value()) << bad;
    }
}

TEST(NotationTest, FrequencyFollowsConcertPitch) {
    EXPECT_DOUBLE_EQ(Notation::Frequency("A4"), 440.0);
    EXPECT_DOUBLE_EQ(Notation::Frequency("A5"), 880.0);
    EXPECT_NEAR(Notation::Frequency("C4"), 261.626, 0.001);
    EXPECT_EQ(ErrorFrom([] { Notation::Frequency("Q4"); }), "'Q4' is not a note");
}

// The root is counted in semitones above C without an octave, so A is 9, and the intervals are
// counted from the root.
TEST(NotationTest, ChordNamesGiveRootAndIntervals) {
    const struct {
        const char* name;
        int root;
        std::vector<int> intervals;
    } cases[] = {{"Am7", 9, {0, 3, 7, 10}},   {"F#dim", 6, {0, 3, 6}}, {"Bb", 10, {0, 4, 7}},
                 {"Cmaj7", 0, {0, 4, 7, 11}}, {"Dsus4", 2, {0, 5, 7}}, {"E7", 4, {0, 4, 7, 10}}};
    for (const auto& c : cases) {
        const auto chord = Notation::ParseChord(c.name);
        ASSERT_TRUE(chord.has_value()) << c.name;
        EXPECT_EQ(chord->root, c.root) << c.name;
        EXPECT_EQ(chord->intervals, c.intervals) << c.name;
    }
    for (const char* bad : {"Cmin", "X", "", "am", "C#m9"}) {
        EXPECT_FALSE(Notation::ParseChord(bad).has_value()) << bad;
    }
}

TEST(NotationTest, TimedLineCountsStepsAndHolds) {
    // C5 takes two steps and the hold adds a third, so D5 starts at step 3. E5 opens the second
    // bar at step 4 and is held to four steps. Holds lengthen the word before them and add none of
    // their own, which leaves three words.
    const Notation::Line line = Notation::ParseTimed("C5:2 - D5 | E5:2 -:2", 4, "tune");
    ASSERT_EQ(line.words.size(), 3u);
    EXPECT_EQ(line.words[0].symbol, "C5");
    EXPECT_EQ(line.words[0].steps, 3);
    EXPECT_EQ(line.words[1].step, 3);
    EXPECT_EQ(line.words[2].step, 4);
    EXPECT_EQ(line.words[2].steps, 4);
    EXPECT_EQ(line.steps, 8);
}

TEST(NotationTest, TimedLineMistakesNameTheBar) {
    // Bars are counted from 1 in the messages. A length has to be a positive number with nothing
    // after it, so both "0" and "2x" are refused.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"C5:3 | D5:4", "tune, bar 1: holds 3 steps where a bar has 4"},
        {"C5:4 | D5:5", "tune, bar 2: holds 5 steps where a bar has 4"},
        {"C5:4 | D5:2", "tune, bar 2: holds 2 steps where a bar has 4"},
        {"- C5:3", "tune, bar 1: '-' has nothing before it to hold"},
        {"C5:0 D5:4", "tune, bar 1: 'C5:0' has a bad length"},
        {"C5:4 | D5:x", "tune, bar 2: 'D5:x' has a bad length"},
        {"C5:2x D5:2", "tune, bar 1: 'C5:2x' has a bad length"},
        {":4", "tune, bar 1: ':4' has no symbol"},
        {"  ", "tune, bar 1: is empty"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorFrom([&] { Notation::ParseTimed(c.text, 4, "tune"); }), c.message) << c.text;
    }
}

TEST(NotationTest, HitLinesIgnoreSpacingButCheckBars) {
    // Each character is one step, and only the spaces and the bar line are dropped, so two bars of
    // four give eight characters.
    EXPECT_EQ(Notation::ParseHits("k.s. | k.sS", 4, "beat"), "k.s.k.sS");
    EXPECT_EQ(ErrorFrom([] { Notation::ParseHits("k.s. | k.s", 4, "beat"); }),
              "beat, bar 2: holds 3 steps where a bar has 4");
    EXPECT_EQ(ErrorFrom([] { Notation::ParseHits("", 4, "beat"); }), "beat, bar 1: is empty");
}

}  // namespace
}  // namespace df::soundgen
