/*
 * Plays music and effects through two audio sources that Awake adds to the manager's own object.
 * The static calls find the manager through Instance and end in PlaySound, which replaces the clip
 * on the music player but lays effects over each other as one-shots. Volume lives on the two
 * players themselves, so switching sound or music off means setting a player's volume to 0. Calls
 * made before Awake has set Instance do nothing.
 */
#include "sound/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "values/GlobalValue.h"

namespace df {

void SoundManager::Reflect(Reflector<SoundManager>& r) {
    r.Field("beginSoundInMainMenu", &SoundManager::beginSoundInMainMenu);
    r.Field("musicsMenu", &SoundManager::musicsMenu);
    r.Field("musicWorldChoose", &SoundManager::musicWorldChoose);
    r.Field("musicsGame", &SoundManager::musicsGame);
    r.Field("musicsGameVolume", &SoundManager::musicsGameVolume);
    r.Field("musicFinishPanel", &SoundManager::musicFinishPanel);
    r.Field("soundPurchased", &SoundManager::soundPurchased);
    r.Field("soundNotEnoughCoin", &SoundManager::soundNotEnoughCoin);
    r.Field("soundClick", &SoundManager::soundClick);
    r.Field("soundGamefinish", &SoundManager::soundGamefinish);
    r.Field("soundGameover", &SoundManager::soundGameover);
}

void SoundManager::Awake() {
    Instance = this;
    musicAudio = gameObject()->AddComponent<AudioSource>();
    musicAudio->loop = true;
    // Music starts at this level, not at musicsGameVolume, which is applied only when TurnMusic
    // switches the music on.
    musicAudio->volume = kMusicCreationVolume;
    // Music files are long: streamed, not decoded whole.
    musicAudio->isMusic = true;
    // The players start only when asked, also when the object is switched off and on again.
    musicAudio->playOnAwake = false;
    soundFx = gameObject()->AddComponent<AudioSource>();
    soundFx->playOnAwake = false;
}

float SoundManager::MusicVolume() {
    return Instance && Instance->musicAudio ? Instance->musicAudio->volume : 0.0f;
}

void SoundManager::SetMusicVolume(float volume) {
    if (Instance && Instance->musicAudio) {
        Instance->musicAudio->volume = volume;
    }
}

float SoundManager::SoundVolume() {
    return Instance && Instance->soundFx ? Instance->soundFx->volume : 0.0f;
}

void SoundManager::SetSoundVolume(float volume) {
    if (Instance && Instance->soundFx) {
        Instance->soundFx->volume = volume;
    }
}

// This only silences: a switch that is on leaves its player's volume as it was. The players must
// already exist, or the setters do nothing.
void SoundManager::ApplySwitches() {
    if (!GlobalValue::isSound) {
        SetSoundVolume(0);
    }
    if (!GlobalValue::isMusic) {
        SetMusicVolume(0);
    }
}

void SoundManager::TurnSound() {
    GlobalValue::isSound = !GlobalValue::isSound;
    // Effects come back at full volume; a level set earlier through SetSoundVolume is not
    // remembered.
    SetSoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

void SoundManager::TurnMusic() {
    GlobalValue::isMusic = !GlobalValue::isMusic;
    // Music comes back at the game music's volume, whichever clip is on the player. Reading
    // Instance is guarded here because the argument is evaluated before SetMusicVolume makes its
    // own check.
    SetMusicVolume(GlobalValue::isMusic && Instance ? Instance->musicsGameVolume : 0.0f);
}

void SoundManager::PauseMusic(bool isPause) {
    if (Instance && Instance->musicAudio) {
        // Mute is kept apart from volume, so ending a pause needs no saved level, and music
        // switched off during the pause stays at 0.
        Instance->musicAudio->mute = isPause;
    }
}

void SoundManager::Click() {
    if (Instance) {
        PlaySfx(Instance->soundClick, 1);
    }
}

void SoundManager::PlaySfx(const AudioClipPtr& clip) {
    PlaySfx(clip, 1);
}

void SoundManager::PlaySfx(const AudioClipPtr& clip, float volume) {
    if (Instance) {
        // A null clip or a missing effects player is turned away inside PlaySound, so neither is
        // checked here.
        Instance->PlaySound(clip, Instance->soundFx, volume);
    }
}

void SoundManager::PlaySfx(const std::vector<AudioClipPtr>& clips) {
    PlaySfx(clips, 1);
}

void SoundManager::PlaySfx(const std::vector<AudioClipPtr>& clips, float volume) {
    // The list must hold a clip before Random::Pick can choose one.
    if (Instance && !clips.empty()) {
        Instance->PlaySound(Random::Pick(clips), Instance->soundFx, volume);
    }
}

void SoundManager::PlayMusic(const AudioClipPtr& clip, bool loop) {
    if (Instance && Instance->musicAudio) {
        // The loop flag stays on the player after this clip and also applies to music started
        // later through the volume overload.
        Instance->musicAudio->loop = loop;
        Instance->PlaySound(clip, Instance->musicAudio);
    }
}

// This overload leaves the loop flag alone: after a clip played with loop false, the next one
// started here plays once too.
void SoundManager::PlayMusic(const AudioClipPtr& clip, float volume) {
    if (Instance) {
        Instance->PlaySound(clip, Instance->musicAudio, volume);
    }
}

void SoundManager::PlayGameMusic() {
    if (Instance) {
        // The float argument selects the volume overload. An int literal such as 1 would convert
        // equally well to bool or float and make the call ambiguous.
        PlayMusic(Instance->musicsGame, Instance->musicsGameVolume);
    }
}

void SoundManager::PlaySound(const AudioClipPtr& clip, AudioSource* audioOut) {
    PlaySound(clip, audioOut, 1);
}

// The output player decides the path. The music player gets a new clip and restarts, even when the
// same clip is already playing, and volume has no effect there.
void SoundManager::PlaySound(const AudioClipPtr& clip, AudioSource* audioOut, float volume) {
    if (!clip || !audioOut) {
        return;
    }
    if (audioOut == musicAudio.get()) {
        audioOut->clip = clip;
        audioOut->Play();
        return;
    }
    // A one-shot is heard at its player's volume times its scale, and the effects player's
    // volume is the effects volume already; any other player still follows the effects volume.
    const float effects = soundFx ? soundFx->volume : 0.0f;
    // With the effects volume at 0.5 and volume at 0.8, the effects player gets a scale of 0.8 and
    // applies its own 0.5, while another player gets 0.4. At effects volume 0 both are silent.
    const float scale = audioOut == soundFx.get() ? volume : effects * volume;
    audioOut->PlayOneShot(clip, scale);
}

DF_REGISTER_COMPONENT(SoundManager);

// The volume is set to 0 before Play, so the loop is not heard until the caller raises it. The
// source belongs to owner as a component; the caller gets a plain pointer to it.
AudioSource* SoundManager::AddSilentLoop(GameObject& owner, const AudioClipPtr& clip) {
    AudioSource* source = owner.AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->pitch = 1;
    source->loop = true;
    source->volume = 0;
    source->Play();
    return source;
}

}  // namespace df
