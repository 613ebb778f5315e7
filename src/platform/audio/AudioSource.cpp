/*
 * Passes the calls made on a source to the engine's AudioSystem, which holds the playing voices;
 * the source keeps just its settings. The system is looked up on each call, so without one the
 * commands do nothing and the queries give zero, false or an empty list. Play and PlayOneShot must
 * first get past CanPlay. Enabling the component may start its clip, and disabling or destroying
 * it stops all it plays.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace df {
namespace {

// `playing` marks calls that should make a sound; only those warn, so a query or Stop stays quiet.
// The static flag is shared by all sources, hence one warning in total.
AudioSystem* SystemFor(const AudioSource& source, bool playing) {
    AudioSystem* system = AudioSystem::Get();
    if (!system && playing) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("audio: the engine has no AudioSystem; \"" + source.name() +
                         "\" and every other source stay silent");
        }
    }
    return system;
}

}  // namespace

DF_REGISTER_COMPONENT(AudioSource);

void AudioSource::Reflect(Reflector<AudioSource>& r) {
    r.Field("clip", &AudioSource::clip);
    r.Field("loop", &AudioSource::loop);
    r.Field("volume", &AudioSource::volume);
    r.Field("pitch", &AudioSource::pitch);
    r.Field("playOnAwake", &AudioSource::playOnAwake);
    r.Field("mute", &AudioSource::mute);
    r.Field("isMusic", &AudioSource::isMusic);
    r.Field("spatialBlend", &AudioSource::spatialBlend);
    r.Field("minDistance", &AudioSource::minDistance);
    r.Field("maxDistance", &AudioSource::maxDistance);
}

// Inactive or disabled sources stay silent: their voices would stop at once anyway.
bool AudioSource::CanPlay() {
    if (isActiveAndEnabled()) {
        return true;
    }
    // Kept per source and not reset, so calling Play each frame on a disabled source logs once.
    if (!warnedInactive_) {
        warnedInactive_ = true;
        Log::Warning("audio: \"" + name() + "\" cannot play while inactive or disabled");
    }
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) {
        return;
    }
    if (AudioSystem* s = SystemFor(*this, true)) {
        s->Play(*this);
    }
}

void AudioSource::Stop() {
    if (AudioSystem* s = SystemFor(*this, false)) {
        s->Stop(*this);
    }
}

void AudioSource::Pause() {
    if (AudioSystem* s = SystemFor(*this, false)) {
        s->SetPaused(*this, true);
    }
}

void AudioSource::UnPause() {
    if (AudioSystem* s = SystemFor(*this, false)) {
        s->SetPaused(*this, false);
    }
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    if (!shot || !CanPlay()) {
        return;
    }
    if (AudioSystem* s = SystemFor(*this, true)) {
        s->PlayOneShot(*this, shot, volumeScale);
    }
}

bool AudioSource::isPlaying() const {
    const AudioSystem* s = SystemFor(*this, false);
    return s && s->IsPlaying(*this);
}

float AudioSource::time() const {
    const AudioSystem* s = SystemFor(*this, false);
    return s ? static_cast<float>(s->TimeOf(*this)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioSystem* s = SystemFor(*this, false)) {
        s->Seek(*this, seconds);
    }
}

int AudioSource::oneShotCount() const {
    const AudioSystem* s = SystemFor(*this, false);
    return s ? s->OneShotCount(*this) : 0;
}

std::vector<AudioSource::Playing> AudioSource::playing() const {
    // Not const, because working out the volume may search for the listener and remember it.
    AudioSystem* s = SystemFor(*this, false);
    return s ? s->PlayingOf(*this) : std::vector<Playing>{};
}

float AudioSource::audibleVolume() const {
    AudioSystem* s = SystemFor(*this, false);
    return s ? s->Audibility(*this) : 0.0f;
}

// With the default distances of 1 and 500, a listener 250.5 away gets 1 - 249.5 / 499 = 0.5. A
// maxDistance below minDistance is raised to it, giving a sharp step from 1 to 0; the two early
// returns then cover both sides, so the division never meets zero.
float AudioSource::DistanceGain(float distance) const {
    const float full = std::max(0.0f, minDistance);
    const float silent = std::max(full, maxDistance);
    if (distance <= full) {
        return 1;
    }
    if (distance >= silent) {
        return 0;
    }
    return 1 - (distance - full) / (silent - full);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

// The voices are dropped, not paused, so a source enabled again starts its clip afresh, and only
// if playOnAwake is set.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace df
