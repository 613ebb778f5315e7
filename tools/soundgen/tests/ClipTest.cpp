// Clip editing, the loop makers, the echo and mastering.
#include "Clip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ClipCheck.h"
#include "Echo.h"
#include "LoudnessMeter.h"
#include "Mastering.h"
#include "TestClips.h"

namespace df::soundgen {
namespace {

// Folding at 10 frames moves each later sample back by whole loop lengths: frame 12 lands on 2,
// and frame 25 goes round twice to land on 5. Samples inside the loop stay where they are.
TEST(ClipTest, FoldTailAddsWhatRingsPastTheEndToTheStart) {
    Clip clip(1, 10);
    clip.At(9, 0) = 0.5;
    clip.Mix(12, 0.25, clip.Pan(0.0));   // grows the clip
    clip.Mix(25, 0.125, clip.Pan(0.0));  // rings past a second time round
    // Mixing at frame 25 has to grow the clip to 26 frames, one past the last index written.
    ASSERT_EQ(clip.Frames(), 26u);
    clip.FoldTail(10);
    ASSERT_EQ(clip.Frames(), 10u);
    EXPECT_EQ(clip.At(2, 0), 0.25);
    EXPECT_EQ(clip.At(5, 0), 0.125);
    EXPECT_EQ(clip.At(9, 0), 0.5);
}

TEST(ClipTest, CrossfadeTailLeadsTheLastSampleIntoTheFirst) {
    // 1000.5 cycles in the loop: cut plainly, the sine would jump at the seam.
    const std::size_t loop = 44100;
    // The 2000 extra frames carry the sine on past the loop's end and are what the crossfade
    // blends into the start.
    Clip clip = testing::Sine(1000.5, loop + 2000);
    // Read before the crossfade, which cuts this frame off. Once it is the first sample, playing
    // on from the last one continues the sine as it was.
    const double afterEnd = clip.At(loop, 0);
    clip.CrossfadeTail(loop);
    ASSERT_EQ(clip.Frames(), loop);
    EXPECT_NEAR(clip.At(0, 0), afterEnd, 1e-12);
    // The clip is now exactly one loop long, so there is no tail left to blend.
    EXPECT_THROW(clip.CrossfadeTail(loop), std::invalid_argument);
}

// Stereo gains keep the sum of their squares at 2, which is 1 and 1 in the centre, so a sound
// keeps its power as it moves across. A mono clip has nowhere to move it and keeps a gain of 1.
TEST(ClipTest, StereoPanKeepsPowerAndCentreAtUnity) {
    const Clip stereo(2);
    const auto centre = stereo.Pan(0.0);
    EXPECT_NEAR(centre[0], 1.0, 1e-12);
    EXPECT_NEAR(centre[1], 1.0, 1e-12);
    const auto left = stereo.Pan(-1.0);
    EXPECT_NEAR(left[1], 0.0, 1e-12);
    const auto half = stereo.Pan(0.5);
    EXPECT_NEAR(half[0] * half[0] + half[1] * half[1], 2.0, 1e-12);
    EXPECT_LT(half[0], half[1]);
    const auto mono = Clip(1).Pan(-1.0);
    EXPECT_EQ(mono[0], 1.0);
}

TEST(ClipTest, FadesLandOnZeroAndNormaliseSetsThePeak) {
    Clip clip(2, 1000);
    for (std::size_t i = 0; i < clip.Frames(); ++i) {
        clip.At(i, 0) = 0.3;
        clip.At(i, 1) = -0.2;
    }
    clip.FadeIn(0.005);
    clip.FadeOut(0.005);
    EXPECT_EQ(clip.At(0, 0), 0.0);
    EXPECT_EQ(clip.At(999, 1), 0.0);
    // Each fade covers about 220 of the 1000 frames, so the middle must be untouched to the last
    // bit.
    EXPECT_EQ(clip.At(500, 0), 0.3);
    clip.NormalisePeak(-6.0);
    EXPECT_NEAR(clip.Peak(), std::pow(10.0, -6.0 / 20.0), 1e-12);
    Clip silent(1, 100);
    // No gain can lift silence to a target, and dividing by a peak of zero would spoil the
    // samples, so the clip has to come back still silent.
    silent.NormalisePeak(-1.0);
    EXPECT_EQ(silent.Peak(), 0.0);
}

TEST(ClipTest, TrimEndDropsOnlyTheQuietTail) {
    Clip clip(1, 100);
    clip.At(10, 0) = 0.5;
    clip.At(60, 0) = -0.01;
    clip.At(80, 0) = 0.0001;
    // Frame 60 is the last one above the threshold and is kept, which leaves 61 frames. Its value
    // is negative, so size must be compared without the sign. The silence between frames 10 and 60
    // stays, because only the tail goes.
    clip.TrimEnd(0.001);
    EXPECT_EQ(clip.Frames(), 61u);
}

TEST(EchoTest, LoopedEchoesWrapRoundToTheStart) {
    const std::size_t frames = 44100;
    const double delay = 0.1;
    const std::size_t delayFrames = Clip::FramesFor(delay);
    Clip looped(1, frames);
    // The delay is 4410 frames, so the first repeat of this pulse falls at 48410, which is frame
    // 4310 of the next time round. That is delayFrames - 100.
    looped.At(frames - 100, 0) = 1.0;
    // Copied before the looped echo changes the clip, so both ways of applying it start from the
    // same pulse.
    Clip plain = looped;
    Echo(delay, 0.5, 0.5).ApplyLooped(looped);
    // Ten repeats fit in the loop, so each also carries the faded ones from every earlier
    // time round, as when the loop really plays on.
    const double rounds = 1.0 / (1.0 - std::pow(0.5, 10));
    EXPECT_NEAR(looped.At(delayFrames - 100, 0), 0.5 * rounds, 1e-5);
    EXPECT_NEAR(looped.At(2 * delayFrames - 100, 0), 0.25 * rounds, 1e-5);
    EXPECT_EQ(looped.Frames(), frames);

    Echo(delay, 0.5, 0.5).ApplyWithTail(plain);
    EXPECT_GT(plain.Frames(), frames);
    // With a tail nothing wraps, so the start stays silent and the repeat sounds past the old end.
    EXPECT_EQ(plain.At(delayFrames - 100, 0), 0.0);
    EXPECT_NEAR(plain.At(frames - 100 + delayFrames, 0), 0.5, 1e-12);
}

TEST(EchoTest, StereoRepeatsBounceBetweenSides) {
    Clip clip(2, 10000);
    clip.At(0, 0) = 1.0;
    clip.At(0, 1) = 1.0;
    // The first repeat comes back on the left at 1.0 and the next on the right at half that. A
    // pulse on both sides still gives 1.0 and not 2.0, so the sides are not simply added up.
    Echo(0.01, 0.5, 1.0).ApplyWithTail(clip);
    const std::size_t delay = Clip::FramesFor(0.01);
    EXPECT_NEAR(clip.At(delay, 0), 1.0, 1e-12);
    EXPECT_EQ(clip.At(delay, 1), 0.0);
    EXPECT_EQ(clip.At(2 * delay, 0), 0.0);
    EXPECT_NEAR(clip.At(2 * delay, 1), 0.5, 1e-12);
}

TEST(MasteringTest, TuneReachesItsLoudnessWithPlainGainWhenThereIsRoom) {
    const Clip original = testing::Sine(997.0, 44100, 0.02);
    Clip clip = original;
    // The tone reads about -37 LUFS and needs some 21 dB of gain, which puts its peak near -13
    // dBFS, well below the ceiling of -1.
    Mastering::Tune(clip, -16.0, -1.0);
    EXPECT_NEAR(LoudnessMeter::Integrated(clip), -16.0, 0.01);
    // Nothing was bent: every sample grew by the same gain.
    const double gain = clip.Peak() / original.Peak();
    for (std::size_t i = 0; i < clip.Frames(); i += 97) {
        ASSERT_NEAR(clip.At(i, 0), original.At(i, 0) * gain, 1e-12) << i;
    }
}

TEST(MasteringTest, TuneBendsRarePeaksUnderTheCeilingAndStillReachesItsLoudness) {
    // A quiet tone with loud clicks: gain alone would push the clicks far past full scale.
    Clip clip = testing::Sine(220.0, 44100 * 4, 0.02);
    // One click every tenth of a second. The first is over a thousand frames after frames 1000 and
    // 1001, whose ratio is compared below: a plain gain cancels out of it, but bending would not.
    for (std::size_t i = 2205; i < clip.Frames(); i += 4410) {
        clip.At(i, 0) = 0.9;
    }
    Mastering::Tune(clip, -16.0, -1.0);
    EXPECT_NEAR(LoudnessMeter::Integrated(clip), -16.0, Mastering::kLoudnessTolerance);
    EXPECT_LE(clip.Peak(), std::pow(10.0, -1.0 / 20.0));
    // The quiet stretches are left as they were, only lifted.
    EXPECT_NEAR(clip.At(1000, 0) / clip.At(1001, 0),
                testing::Sine(220.0, 1002).At(1000, 0) / testing::Sine(220.0, 1002).At(1001, 0),
                1e-9);
}

TEST(MasteringTest, OneShotTrimsAndFadesItsEnds) {
    Clip clip(1, 44100);
    for (std::size_t i = 0; i < 22050; ++i) {
        clip.At(i, 0) = 0.4;
    }
    // The trim has to come before the fade out. A fade at the old end would fall on silence, and
    // the trimmed clip would stop dead at full level.
    Mastering::OneShot(clip, -1.0);
    EXPECT_EQ(clip.Frames(), 22050u);
    EXPECT_EQ(clip.At(0, 0), 0.0);
    EXPECT_EQ(clip.At(clip.Frames() - 1, 0), 0.0);
    EXPECT_NEAR(clip.Peak(), std::pow(10.0, -1.0 / 20.0), 1e-12);
}

}  // namespace
}  // namespace df::soundgen
