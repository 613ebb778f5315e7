/*
 * Feeds ClipCheck short clips that are clean or carry a known flaw, and compares the problem texts
 * and measured figures that come back. Problems gives the texts alone, while Check gives them
 * along with the figures and the limits they were held to. With one-second sines the frequency
 * alone decides how a loop ends: whole cycles meet at the seam, and a leftover fraction of a cycle
 * leaves a flaw there.
 */
#include "ClipCheck.h"

#include <gtest/gtest.h>

#include "TestClips.h"

namespace df::soundgen {
namespace {

using testing::Sine;

// Ends each problem with "; ", so an empty result means there were none. Tests compare it with ""
// so that a failure prints the texts themselves.
std::string Joined(const std::vector<std::string>& problems) {
    std::string joined;
    for (const std::string& problem : problems) {
        joined += problem + "; ";
    }
    return joined;
}

TEST(ClipCheckTest, LoopSeamIsJudgedAgainstItsNeighbours) {
    // 441 Hz fits exactly 441 cycles into a second; 441.25 leaves it cut at a crest.
    EXPECT_EQ(Joined(ClipCheck::Problems(Sine(441.0, 44100), {.loops = true})), "");
    // The quarter cycle left over puts the last sample near a crest, while the loop starts again
    // from zero.
    const auto cut = ClipCheck::Problems(Sine(441.25, 44100), {.loops = true});
    ASSERT_EQ(cut.size(), 1u) << Joined(cut);
    EXPECT_NE(cut[0].find("where its loop joins"), std::string::npos) << cut[0];
    // A low hum cut off: small steps all round, so a small jump is still caught.
    EXPECT_EQ(ClipCheck::Problems(Sine(40.3, 44100, 0.9), {.loops = true}).size(), 1u);
}

TEST(ClipCheckTest, LoopSeamMustKeepItsSlope) {
    // Half a cycle more than whole: the loop ends going down through zero and starts going
    // up from it. The samples meet, but the wave folds back at the seam.
    const Clip folded = Sine(441.5, 44100);
    // The last sample is about 0.063 of the amplitude above zero and falling. The step to the
    // first sample is as large as its neighbours but points down, and the next one points up, so
    // only the bend can be at fault.
    const ClipCheck::Report report = ClipCheck::Check(folded, {.loops = true});
    ASSERT_EQ(report.problems.size(), 1u) << Joined(report.problems);
    EXPECT_NE(report.problems[0].find("changes slope by"), std::string::npos) << report.problems[0];
    EXPECT_LE(report.figures.seamJump, report.figures.seamJumpLimit);
    EXPECT_GT(report.figures.seamBend, report.figures.seamBendLimit);

    const ClipCheck::Figures whole = ClipCheck::Check(Sine(441.0, 44100), {.loops = true}).figures;
    // Staying under half of each limit shows that a clean loop passes with room to spare, not by a
    // hair.
    EXPECT_LT(whole.seamJump, 0.5 * whole.seamJumpLimit);
    EXPECT_LT(whole.seamBend, 0.5 * whole.seamBendLimit);
}

TEST(ClipCheckTest, LevelsAreMeasuredAndHeldToTheirTargets) {
    // Whole cycles, so it loops cleanly: only the levels can be wrong.
    const Clip tone = Sine(1000.0, 44100, 0.1);  // -20 dBFS peak, -23 LUFS
    const ClipCheck::Figures figures = ClipCheck::Check(tone, {}).figures;
    EXPECT_NEAR(figures.seconds, 1.0, 1e-9);
    EXPECT_NEAR(figures.peakDbfs, -20.0, 0.01);
    EXPECT_NEAR(figures.lufs, -23.0, 0.1);

    // The tone measures about -23.0 LUFS, so a target of -23.5 passes within the default tolerance
    // of 1.0. A target of -22.0 is 1.0 away and fails once the tolerance is narrowed to 0.5.
    const struct {
        ClipCheck::Rules rules;
        const char* problem;  // empty: none
    } cases[] = {
        {{.loops = true, .peakDbfs = -20.0}, ""},
        {{.loops = true, .peakDbfs = -3.0}, "peaks at -20.00 dBFS, not -3.00 dBFS"},
        {{.loops = true, .lufs = -23.5}, ""},
        {{.loops = true, .lufs = -16.0}, "measures -23.0 LUFS, not -16.0 LUFS (give or take 1.0)"},
        {{.loops = true, .lufs = -22.0, .lufsTolerance = 0.5},
         "measures -23.0 LUFS, not -22.0 LUFS"},
    };
    for (const auto& c : cases) {
        const std::string problems = Joined(ClipCheck::Problems(tone, c.rules));
        // An empty expectation needs its own branch: searching for "" succeeds in any string, so
        // the other branch would pass whatever was reported.
        if (*c.problem == '\0') {
            EXPECT_EQ(problems, "");
        } else {
            EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
        }
    }
}

TEST(ClipCheckTest, FindsEachKindOfFault) {
    Clip silent(1, 44100);
    Clip clipped = Sine(441.0, 44100, 1.2);
    Clip offset = Sine(441.0, 44100);
    // Whole cycles average to zero, so the added 0.1 is exactly the offset that should be
    // reported.
    offset.Transform([](double s) { return s + 0.1; });
    Clip abrupt = Sine(441.25, 44100);  // a one-shot stopping mid-wave
    Clip late = Sine(441.0, 44100);
    // The sine starts at zero, so overwriting one sample makes the clip open with a jump to 0.3.
    late.At(0, 0) = 0.3;
    const Clip loop = Sine(441.0, 44100);

    const struct {
        const char* name;
        // Refers to the clips declared above, which must outlive the table.
        const Clip& clip;
        ClipCheck::Rules rules;
        const char* problem;
    } cases[] = {
        {"silent", silent, {}, "is silent (peak 0.0000, RMS 0.0000)"},
        {"clipped", clipped, {.loops = true}, "clips on"},
        {"offset", offset, {.loops = true}, "sits off centre by 0.100"},
        {"abrupt", abrupt, {}, "ends with a click"},
        {"late", late, {}, "starts with a click"},
        {"short",
         loop,
         {.loops = true, .minSeconds = 15.0, .maxSeconds = 40.0},
         "lasts 1.00 s, less than 15 s"},
        {"long", loop, {.loops = true, .maxSeconds = 0.5}, "lasts 1.00 s, more than 0.5 s"},
    };
    for (const auto& c : cases) {
        const std::string problems = Joined(ClipCheck::Problems(c.clip, c.rules));
        // Looks for the expected text among all the problems, so a clip may have others as well
        // without failing here.
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.name << ": " << problems;
    }
}

TEST(ClipCheckTest, StereoSeamIsCheckedOnBothSides) {
    Clip clip(2, 44100);
    const Clip good = Sine(441.0, 44100);
    const Clip cut = Sine(441.25, 44100);
    for (std::size_t i = 0; i < clip.Frames(); ++i) {
        clip.At(i, 0) = good.At(i, 0);
        clip.At(i, 1) = cut.At(i, 0);
    }
    // Exactly one problem: the right side's cut is found although the left side is whole, and the
    // left adds none of its own.
    EXPECT_EQ(ClipCheck::Problems(clip, {.loops = true}).size(), 1u);
}

}  // namespace
}  // namespace df::soundgen
