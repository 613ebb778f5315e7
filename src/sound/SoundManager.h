#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class AudioSource;

// The one place that plays music and effects. Each scene holds one, with a music player and
// an effects player; everybody else calls the static operations, which do nothing while the
// scene has no sound manager. The sound and music switches are applied by the menus, which
// set the two volumes; the manager itself never reads them.
class SoundManager : public Component {
  public:
    static inline Ref<SoundManager> Instance;

    static constexpr float kMusicCreationVolume = 0.5f;

    AudioClipPtr beginSoundInMainMenu;
    AudioClipPtr musicsMenu;
    AudioClipPtr musicWorldChoose;
    AudioClipPtr musicsGame;
    float musicsGameVolume = 0.5f;
    AudioClipPtr musicFinishPanel;
    AudioClipPtr soundPurchased;
    AudioClipPtr soundNotEnoughCoin;
    AudioClipPtr soundClick;
    AudioClipPtr soundGamefinish;
    AudioClipPtr soundGameover;
    Ref<AudioSource> musicAudio;
    Ref<AudioSource> soundFx;

    void Awake() override;

    // The two players' volumes; 0 without a sound manager.
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);

    // The run's sound and music switches: mute what is switched off; flip one and apply it.
    static void ApplySwitches();
    static void TurnSound();
    static void TurnMusic();

    // Mutes the music for a pause or a death; it keeps running underneath.
    static void PauseMusic(bool isPause);
    static void Click();
    static void PlaySfx(const AudioClipPtr& clip);
    static void PlaySfx(const AudioClipPtr& clip, float volume);
    // One clip of the list, chosen at random.
    static void PlaySfx(const std::vector<AudioClipPtr>& clips);
    static void PlaySfx(const std::vector<AudioClipPtr>& clips, float volume);
    static void PlayMusic(const AudioClipPtr& clip, bool loop);
    // `volume` is not applied: the music volume belongs to the music switch alone.
    static void PlayMusic(const AudioClipPtr& clip, float volume);
    static void PlayGameMusic();
    // A looping source added to `owner`, already playing `clip` at volume 0: placed loops
    // fade in and out by volume alone.
    static AudioSource* AddSilentLoop(GameObject& owner, const AudioClipPtr& clip);

    // Music restarts `clip` on the music player; anything else plays it once over what
    // `audioOut` already plays, at the effects volume (times `volume`).
    void PlaySound(const AudioClipPtr& clip, AudioSource* audioOut);
    void PlaySound(const AudioClipPtr& clip, AudioSource* audioOut, float volume);

    static void Reflect(Reflector<SoundManager>& r);
};

}  // namespace df
