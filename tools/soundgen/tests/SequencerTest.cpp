/*
 * Renders small songs and checks the result by length, by pitch and by comparing samples. TinySong
 * is the shared starting point: tests play it as it is, turn it into a one-shot or spoil one thing
 * in it. Pitch is measured by counting how often a sine rises through zero in one second, so those
 * songs are set to one step a second.
 */
#include "Sequencer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ClipCheck.h"
#include "TestClips.h"

namespace df::soundgen {
namespace {

using testing::ErrorFrom;

// Two bars of four steps at 120 bpm: half a second a bar.
Song TinySong() {
    // The section is eight steps and is played twice, so the song has 16 steps of 0.125 s, or two
    // seconds. The bass pattern is one bar long and repeats to fill the section. The tests below
    // reach parts by index, so lead, bass and kit must stay in this order.
    return {
        .name = "tiny",
        .bpm = 120.0,
        .stepsPerBar = 4,
        .sections = {{"A", "C:4 | G:4"}},
        .order = {"A", "A"},
        .parts =
            {
                {.name = "lead",
                 .voice = {.wave = Waveform::Square, .envelope = {0.005, 0.1, 0.6, 0.2}},
                 .patterns = {{"A", "C5:2 E5 G5 | D5:3 B4"}}},
                {.name = "bass",
                 .kind = PartKind::Figure,
                 .voice = {.wave = Waveform::Triangle, .envelope = {0.005, 0.1, 0.8, 0.1}},
                 .octave = 2,
                 .patterns = {{"A", "r 5 r+ 3"}}},
                {.name = "kit", .kind = PartKind::Drums, .patterns = {{"A", "k.s. | k.sS"}}},
            },
    };
}

TEST(SequencerTest, LoopLastsExactlyItsStepsAndJoinsCleanly) {
    const Song song = TinySong();
    EXPECT_EQ(Sequencer::TotalSteps(song, "tiny"), 16);
    EXPECT_DOUBLE_EQ(Sequencer::StepSeconds(song), 0.125);
    const Clip clip = Sequencer::Render(song, "tiny");
    EXPECT_EQ(clip.Frames(), Clip::FramesFor(2.0));
    EXPECT_EQ(clip.Channels(), 2);
    Clip mastered = clip;
    // Brings the peak below full scale, so that clipping cannot be what the check reports.
    mastered.NormalisePeak(-1.0);
    EXPECT_TRUE(ClipCheck::Problems(mastered, {.loops = true}).empty());
    // The last note's release rings on into the first instant of the next time round.
    EXPECT_NE(clip.At(0, 0), 0.0);
}

TEST(SequencerTest, OneShotKeepsItsTail) {
    Song song = TinySong();
    song.loops = false;
    song.echoMix = 0.2;
    const Clip clip = Sequencer::Render(song, "tiny");
    // The notes take 2.0 s, so at least another half second must be release and echo.
    EXPECT_GT(clip.Frames(), Clip::FramesFor(2.5));
    // Nothing is folded back to the start of a one-shot, so unlike the loop it begins at exactly
    // zero.
    EXPECT_EQ(clip.At(0, 0), 0.0);
}

TEST(SequencerTest, SameSongSameSamples) {
    const Clip first = Sequencer::Render(TinySong(), "tiny");
    const Clip second = Sequencer::Render(TinySong(), "tiny");
    // Compares every sample exactly, so any noise in a voice or drum must come out the same on
    // each run.
    EXPECT_EQ(first.Samples(), second.Samples());
}

TEST(SequencerTest, FigureWordsPlayTheChordTones) {
    // One sine note per figure word over C major: its pitch is the word's chord tone.
    const struct {
        // With the octave at 3 the root is C3. Each + or - after the word moves it by an octave,
        // so "3++" is E5. A plain C chord has no seventh, and "7" then gives the root an octave
        // up.
        const char* word;
        double hz;
    } cases[] = {{"r", 130.81},  {"3", 164.81}, {"5", 196.0},   {"7", 261.63},
                 {"r+", 261.63}, {"5-", 98.0},  {"3++", 659.26}};
    for (const auto& c : cases) {
        // At 60 bpm with one step to the beat the whole song is one note of one second, so the
        // crossings counted below are its frequency in Hz.
        const Song song{
            .name = "figure",
            .bpm = 60.0,
            .stepsPerBeat = 1,
            .stepsPerBar = 1,
            .channels = 1,
            .sections = {{"A", "C"}},
            .order = {"A"},
            .parts = {{.name = "tone",
                       .kind = PartKind::Figure,
                       .voice = {.wave = Waveform::Sine, .envelope = {0.01, 0.0, 1.0, 0.01}},
                       .octave = 3,
                       .hold = 1.0,
                       .patterns = {{"A", c.word}}}},
        };
        const Clip clip = Sequencer::Render(song, "figure");
        int crossings = 0;
        for (std::size_t i = 1; i < clip.Frames(); ++i) {
            crossings += clip.At(i - 1, 0) < 0.0 && clip.At(i, 0) >= 0.0 ? 1 : 0;
        }
        EXPECT_NEAR(crossings, c.hz, 1.5) << c.word;
    }
}

// Crossings up through zero in one second of a mono clip: a sine's frequency.
int Crossings(const Clip& clip, std::size_t from) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < from + Clip::kSampleRate; ++i) {
        crossings += clip.At(i - 1, 0) < 0.0 && clip.At(i, 0) >= 0.0 ? 1 : 0;
    }
    return crossings;
}

// The second section is raised by 12 semitones, an octave, so its frequency must be twice that of
// the first.
TEST(SequencerTest, ATransposedSectionLiftsNotesAndChordsButNotDrums) {
    const Tone sine{.wave = Waveform::Sine, .envelope = {0.01, 0.0, 1.0, 0.01}};
    const struct {
        const char* what;
        Part part;
        double hz;  // in the section as written
    } cases[] = {
        {"melody", {.name = "tone", .voice = sine, .hold = 1.0, .patterns = {}}, 220.0},
        {"figure",
         {.name = "tone", .kind = PartKind::Figure, .voice = sine, .octave = 3, .hold = 1.0},
         220.0},
    };
    for (const auto& c : cases) {
        // The table is const, so the part is copied before it gets its patterns. The melody names
        // A3 outright and the figure plays the root of an A chord in octave 3, both 220 Hz.
        Part part = c.part;
        const char* word = part.kind == PartKind::Melody ? "A3" : "r";
        part.patterns = {{"A", word}, {"Up", word}};
        const Song song{.name = "lift",
                        .bpm = 60.0,
                        .stepsPerBeat = 1,
                        .stepsPerBar = 1,
                        .channels = 1,
                        .sections = {{"A", "A"}, {"Up", "A", 12}},
                        .order = {"A", "Up"},
                        .parts = {part}};
        const Clip clip = Sequencer::Render(song, "lift");
        EXPECT_NEAR(Crossings(clip, 0), c.hz, 1.5) << c.what;
        // Each section lasts one second, so the raised one starts at frame kSampleRate.
        EXPECT_NEAR(Crossings(clip, Clip::kSampleRate), 2.0 * c.hz, 1.5) << c.what;
    }
    // The kick is the same hit in both sections.
    const Song kick{
        .name = "kick",
        .bpm = 60.0,
        .stepsPerBeat = 1,
        .stepsPerBar = 1,
        .channels = 1,
        .sections = {{"A", "A"}, {"Up", "A", 5}},
        .order = {"A", "Up"},
        .parts = {{.name = "kit", .kind = PartKind::Drums, .patterns = {{"A", "k"}, {"Up", "k"}}}}};
    const Clip clip = Sequencer::Render(kick, "kick");
    // Compares each frame with the one a second later. Raising the kick by the section's five
    // semitones would make it about 1.33 times as fast, and the two would soon drift apart.
    for (std::size_t i = 2000; i < 6000; i += 50) {
        ASSERT_NEAR(clip.At(i, 0), clip.At(i + Clip::kSampleRate, 0), 1e-9) << i;
    }
}

TEST(SequencerTest, MistakesNameTheFilePartSectionAndBar) {
    // Each case breaks one thing, and the message must lead to it by song, part, section and bar
    // as far as they apply. In "uneven" the bars are right but 12 steps do not fit into a section
    // of 8, whereas the bass's 4 steps fit twice.
    const struct {
        const char* what;
        std::function<void(Song&)> spoil;
        const char* message;
    } cases[] = {
        {"bad note", [](Song& s) { s.parts[0].patterns["A"] = "C5:2 E5 G5 | H5:3 B4"; },
         "tiny, part lead, section A, bar 2: 'H5' is not a note"},
        {"long bar", [](Song& s) { s.parts[0].patterns["A"] = "C5:2 E5 G5 | D5:4 B4"; },
         "tiny, part lead, section A, bar 2: holds 5 steps where a bar has 4"},
        {"bad drum", [](Song& s) { s.parts[2].patterns["A"] = "k.s. | k.x."; },
         "tiny, part kit, section A, bar 2: 'x' is not a drum"},
        {"bad figure", [](Song& s) { s.parts[1].patterns["A"] = "r 9 r+ 3"; },
         "tiny, part bass, section A, bar 1: '9' is not a chord tone"},
        {"bad chord", [](Song& s) { s.sections[0].chords = "C:4 | Gx:4"; },
         "tiny, section A chords, bar 2: 'Gx' is not a chord"},
        {"uneven", [](Song& s) { s.parts[0].patterns["A"] = "C5:4 | E5:4 | G5:4"; },
         "tiny, part lead, section A: lasts 12 steps, which does not divide the section's 8"},
        {"missing section", [](Song& s) { s.order.push_back("B"); },
         "tiny: plays section B, which it does not have"},
        {"stray pattern", [](Song& s) { s.parts[0].patterns["Z"] = "C5:4"; },
         "tiny, part lead: has a pattern for section Z, which the song does not have"},
        {"twin parts", [](Song& s) { s.parts[1].name = "lead"; }, "tiny: has two parts named lead"},
        {"no order", [](Song& s) { s.order.clear(); }, "tiny: plays no sections"},
        {"no tempo", [](Song& s) { s.bpm = 0.0; }, "tiny: needs a positive tempo"},
    };
    for (const auto& c : cases) {
        // A fresh song for each case, so one mistake cannot carry over into the next.
        Song song = TinySong();
        c.spoil(song);
        const std::string message = ErrorFrom([&] { Sequencer::Render(song, "tiny"); });
        // Searching back from position 0 matches only at the start, so the message must begin with
        // the expected text but may go on after it.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
    }
}

}  // namespace
}  // namespace df::soundgen
