#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace df {

// The audio device through SDL_mixer: effects decoded whole and mixed on channels allocated as
// needed; music streamed from disk (WAV by our own reader on a channel of its own, so several
// tracks and pitched ones stream too; Ogg by SDL_mixer's one music stream). SDL stays inside
// the .cpp.
class SdlAudioBackend final : public AudioBackend {
  public:
    static constexpr int kFrequency = 44100;

    // Opens the default device; nullptr with `error` set when there is none. `onFocus` hears
    // the window losing (false) and regaining (true) the focus.
    static std::unique_ptr<SdlAudioBackend> Open(std::function<void(bool)> onFocus,
                                                 std::string& error);
    ~SdlAudioBackend() override;

    void Start(int voice, const AudioClip& clip, const AudioVoiceMix& mix, double offset) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetMix(int voice, const AudioVoiceMix& mix) override;
    void SetAllPaused(bool paused) override;
    std::size_t decodedBytes() const override;

  private:
    struct Impl;
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace df
