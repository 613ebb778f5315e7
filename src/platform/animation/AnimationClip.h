#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimationTrack.h"
#include "platform/render/Sprite.h"

namespace df {

// A timeline: sprite frames, keyed properties and events. Clips are parts of a controller and
// live as long as it does.
class AnimationClip {
  public:
    struct Frame {
        const Sprite* sprite = nullptr;
        float start = 0;  // seconds
        float duration = 0;
    };

    std::string name;
    float length = 0;  // seconds at speed 1
    std::vector<Frame> frames;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order

    // The frame shown at `time` (clamped to the clip); nullptr when the clip has no frames.
    const Sprite* SpriteAt(double time) const;
};

}  // namespace df
