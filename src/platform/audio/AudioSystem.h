#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioVoiceMix.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace df {

class AudioListener;

// Plays the world's audio sources. Every observable state (what plays, where in its clip, when
// it ends) is kept here from clip lengths and unscaled frame time, whatever the back end, so a
// headless run hears nothing but behaves exactly like a window. Unscaled, because sound goes on
// while the game is paused: the pause menu's clicks and music must still play and end.
class AudioSystem : public EngineSystem {
  public:
    static constexpr float kMaxPitch = 3;

    // headless: no device at all. Otherwise the device is opened; when that fails the system
    // runs without one, after one log line.
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's, or nullptr.
    static AudioSystem* Get();

    bool hasDevice() const { return hasDevice_; }

    // Scales everything that is heard, in 0..1.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    // Without the focus every sound holds still (and its clock with it) until it returns.
    bool hasFocus() const { return focus_; }
    void SetFocus(bool hasFocus);

    // The first active, enabled listener in hierarchy order, or nullptr.
    AudioListener* listener();

    // Voices sounding or paused, of every source.
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    // Decoded sound the device keeps in memory (zero without one).
    std::size_t decodedBytes() const { return backend_->decodedBytes(); }

    // The clips started in the current frame, in order, with the source that plays each.
    struct Started {
        const AudioSource* source;
        std::string clip;
    };
    const std::vector<Started>& startedThisFrame() const { return started_; }

    // Voices advance at the start of a frame, by the frame that has passed.
    void OnFrameStart() override;
    // Volume, distance, pitch and loop changes made during the frame reach the back end.
    void OnFrameEnd() override;

  private:
    friend class AudioSource;

    struct Voice {
        int id = 0;
        Ref<AudioSource> source;
        AudioClipPtr clip;
        bool oneShot = false;
        float volumeScale = 1;
        double time = 0;  // clip seconds
        bool paused = false;
        bool ended = false;
        AudioVoiceMix sent;  // what the back end was last told
    };

    // For AudioSource.
    void Play(AudioSource& source);
    void PlayOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale);
    void Stop(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    double TimeOf(const AudioSource& source) const;
    void Seek(const AudioSource& source, double time);
    int OneShotCount(const AudioSource& source) const;
    std::vector<AudioSource::Playing> PlayingOf(const AudioSource& source);
    // Source volume, mute, distance to the listener and master volume together.
    float Audibility(const AudioSource& source);

    void StartVoice(Voice voice, AudioSource& source);
    AudioVoiceMix MixOf(const Voice& v, const AudioSource& source);
    float SpatialGain(const AudioSource& source);
    float Pan(const AudioSource& source);
    Voice* MainVoice(const AudioSource& source);
    const Voice* MainVoice(const AudioSource& source) const;
    void RemoveEnded();

    std::unique_ptr<AudioBackend> backend_;
    bool hasDevice_ = false;
    std::vector<Voice> voices_;
    std::vector<Started> started_;
    int nextVoiceId_ = 1;
    float masterVolume_ = 1;
    bool focus_ = true;
    Ref<AudioListener> listener_;
    long listenerSearchFrame_ = -1;
    bool warnedNoListener_ = false;
};

}  // namespace df
