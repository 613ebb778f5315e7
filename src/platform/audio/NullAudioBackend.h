#pragma once

#include "platform/audio/AudioBackend.h"

namespace df {

// No device: headless runs, and windows whose audio device could not be opened.
class NullAudioBackend final : public AudioBackend {
  public:
    void Start(int, const AudioClip&, const AudioVoiceMix&, double) override {}
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetMix(int, const AudioVoiceMix&) override {}
    void SetAllPaused(bool) override {}
};

}  // namespace df
