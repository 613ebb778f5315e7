#include "Echo.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace df::soundgen {

namespace {
// Repeats below this share of the first are inaudible, so the tail stops there.
constexpr double kTailFloor = 0.001;
// The loop is run twice: the first pass leaves the echoes from before the start; the second
// hears them wrap round. Feedback below one makes any further pass change nothing audible.
constexpr int kLoopedPasses = 2;
}  // namespace

Echo::Echo(double delaySeconds, double feedback, double mix)
    : delaySeconds_(delaySeconds), feedback_(feedback), mix_(mix) {
    if (delaySeconds <= 0.0 || feedback < 0.0 || feedback >= 1.0) {
        throw std::invalid_argument("an echo needs a delay and a feedback below one");
    }
}

void Echo::ApplyWithTail(Clip& clip) const {
    const double repeats =
        feedback_ > 0.0 ? std::ceil(std::log(kTailFloor) / std::log(feedback_)) : 1.0;
    clip.Grow(clip.Frames() + Clip::FramesFor(delaySeconds_ * (repeats + 1.0)));
    Run(clip, false);
}

void Echo::ApplyLooped(Clip& clip) const {
    Run(clip, true);
}

void Echo::Run(Clip& clip, bool looped) const {
    const std::size_t frames = clip.Frames();
    const std::size_t delay = Clip::FramesFor(delaySeconds_);
    if (delay == 0 || frames <= delay) {
        throw std::invalid_argument("an echo's delay must be shorter than its clip");
    }
    const bool stereo = clip.Channels() == 2;
    std::vector<double> send(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        send[frame] = stereo ? 0.5 * (clip.At(frame, 0) + clip.At(frame, 1)) : clip.At(frame, 0);
        send[frame] *= mix_;
    }
    std::vector<double> left(frames, 0.0);
    std::vector<double> right(frames, 0.0);
    const int passes = looped ? kLoopedPasses : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t frame = 0; frame < frames; ++frame) {
            if (!looped && frame < delay) {
                continue;
            }
            const std::size_t from = (frame + frames - delay) % frames;
            if (stereo) {
                left[frame] = send[from] + feedback_ * right[from];
                right[frame] = feedback_ * left[from];
            } else {
                left[frame] = send[from] + feedback_ * left[from];
            }
        }
    }
    for (std::size_t frame = 0; frame < frames; ++frame) {
        clip.At(frame, 0) += left[frame];
        if (stereo) {
            clip.At(frame, 1) += right[frame];
        }
    }
}

}  // namespace df::soundgen
