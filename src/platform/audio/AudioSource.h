#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// Plays clips: one main clip (Play, with loop and seek) and any number of overlapping
// one-shots. Changes to the fields below take effect within the frame. Needs the engine's
// AudioSystem; without one nothing plays (with one warning).
class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1;         // 0..1
    float pitch = 1;          // 0..AudioSystem::kMaxPitch; 2 plays in half the time
    bool playOnAwake = true;  // play `clip` whenever the source becomes active
    bool mute = false;        // silent, but the clip plays on
    bool isMusic = false;     // a long file: streamed by the device instead of decoded whole
    // Placed positional sounds: 0 is heard everywhere alike, 1 falls off with the distance to
    // the listener, linearly from full at minDistance to silent at maxDistance.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    // The main clip from its start (a paused one too).
    void Play();
    // Everything this source plays, one-shots included.
    void Stop();
    void Pause();
    void UnPause();
    // `shot` once more, over whatever else plays, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1);

    // Something of this source sounds (muted counts; paused does not).
    bool isPlaying() const;
    // Seconds into the main clip; 0 when it is not playing.
    float time() const;
    void SetTime(float seconds);
    int oneShotCount() const;

    // One clip this source plays now, as heard.
    struct Playing {
        AudioClipPtr clip;
        bool oneShot = false;
        float time = 0;    // seconds into the clip
        float volume = 0;  // everything applied: volume, scale, mute, distance, master
        bool paused = false;
    };
    // The main clip first, then the one-shots in the order they started.
    std::vector<Playing> playing() const;

    // How loud the main clip is heard now: volume, mute, distance and master volume together.
    float audibleVolume() const;
    // The positional falloff alone, for a listener `distance` away.
    float DistanceGain(float distance) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Reflector<AudioSource>& r);

  private:
    bool CanPlay();
    bool warnedInactive_ = false;
};

}  // namespace df
