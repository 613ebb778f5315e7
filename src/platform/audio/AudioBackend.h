#pragma once

#include <cstddef>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoiceMix.h"

namespace df {

// What actually makes the sound. The audio system keeps every observable state (what plays,
// where in its clip, whether it ended) from clip lengths and frame time, so a back end only
// follows orders and never reports back: headless runs behave exactly like a window.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts (or restarts) `voice` at `offset` seconds into its clip.
    virtual void Start(int voice, const AudioClip& clip, const AudioVoiceMix& mix,
                       double offset) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    // Volume and pan changes; pitch and loop changes come as a restart.
    virtual void SetMix(int voice, const AudioVoiceMix& mix) = 0;
    // Loss of focus: everything holds still, then goes on where it was.
    virtual void SetAllPaused(bool paused) = 0;
    // Bytes of decoded sound it keeps in memory. Effects are decoded whole; music is read off
    // the disk as it plays, so it adds no more than a block or two however long it runs.
    virtual std::size_t decodedBytes() const { return 0; }
};

}  // namespace df
