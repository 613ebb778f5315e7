#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace df {
namespace {
// Frame starts are sums of float durations; a time that lands on one shows the new frame.
constexpr double kFrameSlack = 1e-6;
}  // namespace

const Sprite* AnimationClip::SpriteAt(double time) const {
    if (frames.empty()) {
        return nullptr;
    }
    auto after = std::upper_bound(frames.begin(), frames.end(), time + kFrameSlack,
                                  [](double t, const Frame& f) { return t < f.start; });
    if (after == frames.begin()) {
        return frames.front().sprite;
    }
    return (after - 1)->sprite;
}

}  // namespace df
