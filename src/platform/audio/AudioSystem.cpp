/*
 * Keeps the playing voices and their clocks itself and tells a back end what to sound, so clip
 * times do not depend on a device. OnFrameStart moves the clocks on and drops finished voices,
 * calls from sources start, stop or seek voices, and OnFrameEnd works out each mix again and sends
 * what changed since the one last sent. Voices are first marked as ended, then RemoveEnded stops
 * them in the back end and erases them together.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace df {
namespace {

// Frame times summed in floating point land a hair short of a clip's end; a clip that lasts
// exactly N frames ends on frame N.
constexpr double kEndSlack = 1e-6;

// NaN reads as 0: silence rather than garbage sent to the mixer.
float Clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

// NaN is handled first because clamp would let it through, and a NaN clock would never reach the
// clip's end. Pitch 0 is allowed and holds the clock still.
float PitchOf(const AudioSource& s) {
    return std::isnan(s.pitch) ? 1 : std::clamp(s.pitch, 0.0f, AudioSystem::kMaxPitch);
}

float PlanarDistance(Vector3 a, Vector3 b) {
    // The camera (and its listener) sits at a depth of its own; only the plane of play counts.
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

AudioSystem::AudioSystem(bool headless) {
    if (!headless) {
        std::string error;
        backend_ = SdlAudioBackend::Open([this](bool focus) { SetFocus(focus); }, error);
        if (backend_) {
            hasDevice_ = true;
        } else {
            Log::Warning("audio: no audio device (" + error + "); sounds are kept silent");
        }
    }
    // Reached both when headless and when the device failed to open, so backend_ is set from here
    // on and the other methods use it unchecked.
    if (!backend_) {
        backend_ = std::make_unique<NullAudioBackend>();
    }
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = Clamp01(volume);
}

// The back end pauses as a whole here while OnFrameStart holds the clocks, which keeps both in
// step. The voices' own paused flags are left alone.
void AudioSystem::SetFocus(bool hasFocus) {
    if (focus_ == hasFocus) {
        return;
    }
    focus_ = hasFocus;
    backend_->SetAllPaused(!hasFocus);
}

AudioListener* AudioSystem::listener() {
    AudioListener* l = listener_.get();
    if (l && l->isActiveAndEnabled()) {
        return l;
    }
    // Without a listener the search would repeat for every positional source; once a frame.
    const long frame = Engine::Current().frameCount();
    // Applies only when no listener is remembered; one that was merely disabled leads to a new
    // search at once. After a failed search, a listener added in the same frame is found in the
    // next.
    if (!l && listenerSearchFrame_ == frame) {
        return nullptr;
    }
    listenerSearchFrame_ = frame;
    listener_.Reset();
    for (AudioListener* candidate : Engine::Current().FindObjectsOfType<AudioListener>()) {
        if (candidate->enabled() && !candidate->gameObject()->isDestroying()) {
            listener_.Reset(candidate);
            return candidate;
        }
    }
    return nullptr;
}

// ---- frame ----

void AudioSystem::OnFrameStart() {
    // Cleared before the focus check, so the list does not grow while the window is in the
    // background.
    started_.clear();
    if (!focus_ || !Engine::HasCurrent()) {
        return;
    }
    // Unscaled time, so slowing or stopping the game's clock leaves the sounds running.
    const double dt = Engine::Current().unscaledDeltaTime();
    for (Voice& v : voices_) {
        const AudioSource* source = v.source.get();
        // The source is gone, and its voice goes with it.
        if (!source) {
            v.ended = true;
            continue;
        }
        if (v.paused) {
            continue;
        }
        const double length = v.clip->length();
        v.time += dt * PitchOf(*source);
        // Must come before the loop branch, which divides by the length.
        if (length <= 0) {
            v.ended = true;
        } else if (v.time + kEndSlack >= length) {
            if (!v.oneShot && source->loop) {
                // Takes off all the whole rounds: 4.5 seconds into a 2-second clip becomes 0.5.
                // With the slack, 1.9999999 counts as one full round and would give a tiny
                // negative time, which max lifts to 0.
                v.time = std::max(0.0, v.time - length * std::floor((v.time + kEndSlack) / length));
            } else {
                v.ended = true;
            }
        }
    }
    RemoveEnded();
}

void AudioSystem::OnFrameEnd() {
    for (Voice& v : voices_) {
        AudioSource* source = v.source.get();
        if (!source) {
            v.ended = true;
            continue;
        }
        const AudioVoiceMix mix = MixOf(v, *source);
        // A change of pitch, loop or music starts the voice again under the same id at its current
        // time; volume and pan are adjusted while it plays.
        if (mix.pitch != v.sent.pitch || mix.loop != v.sent.loop || mix.music != v.sent.music) {
            backend_->Start(v.id, *v.clip, mix, v.time);
            // The restart does not carry the pause, so it is sent again, as in Seek.
            if (v.paused) {
                backend_->SetPaused(v.id, true);
            }
        } else if (mix.volume != v.sent.volume || mix.pan != v.sent.pan) {
            backend_->SetMix(v.id, mix);
        }
        v.sent = mix;
    }
    RemoveEnded();
}

void AudioSystem::RemoveEnded() {
    // The back end is told first, while the ids are still in the list.
    for (const Voice& v : voices_) {
        if (v.ended) {
            backend_->Stop(v.id);
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

// ---- voices ----

void AudioSystem::StartVoice(Voice voice, AudioSource& source) {
    // The clip must not be null; both callers check. The mix is stored as sent, so the next
    // OnFrameEnd sends nothing if the settings stay the same.
    voice.id = nextVoiceId_++;
    started_.push_back({&source, voice.clip->name()});
    voice.source.Reset(&source);
    voice.sent = MixOf(voice, source);
    backend_->Start(voice.id, *voice.clip, voice.sent, 0);
    voices_.push_back(std::move(voice));
}

void AudioSystem::Play(AudioSource& source) {
    // A source has one main voice at most, so the old one ends first, even when no clip follows.
    // One-shots play on.
    if (Voice* main = MainVoice(source)) {
        main->ended = true;
        RemoveEnded();
    }
    if (!source.clip) {
        return;
    }
    Voice v;
    v.clip = source.clip;
    StartVoice(std::move(v), source);
}

void AudioSystem::PlayOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        return;
    }
    Voice v;
    v.clip = clip;
    v.oneShot = true;
    // Negative and NaN scales become 0. Values above 1 are kept, so a source at 0.5 with scale 1.5
    // sounds at 0.75; MixOf limits the result to 1.
    v.volumeScale = std::max(0.0f, volumeScale);
    StartVoice(std::move(v), source);
}

void AudioSystem::Stop(const AudioSource& source) {
    for (Voice& v : voices_) {
        if (v.source.get() == &source) {
            v.ended = true;
        }
    }
    RemoveEnded();
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
    for (Voice& v : voices_) {
        // Covers one-shots as well as the main clip, and skips voices already in the wanted state.
        if (v.source.get() == &source && v.paused != paused) {
            v.paused = paused;
            backend_->SetPaused(v.id, paused);
        }
    }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.source.get() == &source && !v.paused && !v.ended;
    });
}

double AudioSystem::TimeOf(const AudioSource& source) const {
    const Voice* main = MainVoice(source);
    return main ? main->time : 0;
}

void AudioSystem::Seek(const AudioSource& source, double time) {
    Voice* main = MainVoice(source);
    if (!main) {
        return;
    }
    // A time past the end is held to the length; the next clock step then ends the clip or wraps
    // it round.
    main->time =
        std::isnan(time) ? 0 : std::clamp(time, 0.0, static_cast<double>(main->clip->length()));
    // Uses the mix last sent, not a new one, so settings changed this frame are still noticed in
    // OnFrameEnd.
    backend_->Start(main->id, *main->clip, main->sent, main->time);
    if (main->paused) {
        backend_->SetPaused(main->id, true);
    }
}

int AudioSystem::OneShotCount(const AudioSource& source) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.source.get() == &source && v.oneShot && !v.ended;
    }));
}

std::vector<AudioSource::Playing> AudioSystem::PlayingOf(const AudioSource& source) {
    std::vector<AudioSource::Playing> out;
    for (const Voice& v : voices_) {
        if (v.source.get() == &source && !v.ended) {
            AudioSource::Playing p{v.clip, v.oneShot, static_cast<float>(v.time),
                                   MixOf(v, source).volume, v.paused};
            // Putting the main voice in front keeps it first even when one-shots started before
            // it.
            out.insert(v.oneShot ? out.end() : out.begin(), std::move(p));
        }
    }
    return out;
}

AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) {
    for (Voice& v : voices_) {
        if (v.source.get() == &source && !v.oneShot && !v.ended) {
            return &v;
        }
    }
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) const {
    return const_cast<AudioSystem*>(this)->MainVoice(source);
}

// ---- what is heard ----

float AudioSystem::Audibility(const AudioSource& source) {
    if (source.mute) {
        return 0;
    }
    // Volume 0.5, spatial gain 0.5 and master volume 0.8 give 0.2.
    return Clamp01(source.volume) * SpatialGain(source) * masterVolume_;
}

float AudioSystem::SpatialGain(const AudioSource& source) {
    const float blend = Clamp01(source.spatialBlend);
    if (blend <= 0) {
        return 1;
    }
    AudioListener* l = listener();
    if (!l) {
        if (!warnedNoListener_) {
            warnedNoListener_ = true;
            Log::Warning(
                "audio: no AudioListener in the scene; positional sounds are heard "
                "at full volume");
        }
        return 1;
    }
    const float d = PlanarDistance(source.transform()->position(), l->transform()->position());
    // The blend sets how much distance counts: at 0.5 a source beyond maxDistance is still heard
    // at half.
    return (1 - blend) + blend * source.DistanceGain(d);
}

float AudioSystem::Pan(const AudioSource& source) {
    const float blend = Clamp01(source.spatialBlend);
    AudioListener* l = blend > 0 ? listener() : nullptr;
    if (!l) {
        return 0;
    }
    // Pan reaches its full side at the larger of the two distances: with reach 500, blend 1 and
    // the source 125 to the right in x, it is 0.25.
    const float reach = std::max(source.maxDistance, source.minDistance);
    if (reach <= 0) {
        return 0;
    }
    const float dx = source.transform()->position().x - l->transform()->position().x;
    const float pan = blend * std::clamp(dx / reach, -1.0f, 1.0f);
    // Catches NaN from the source's fields or the positions, which clamp lets through.
    return std::isnan(pan) ? 0 : pan;
}

AudioVoiceMix AudioSystem::MixOf(const Voice& v, const AudioSource& source) {
    AudioVoiceMix mix;
    // Limited again after the scale, which may exceed 1.
    mix.volume = Clamp01(Audibility(source) * v.volumeScale);
    mix.pan = Pan(source);
    mix.pitch = PitchOf(source);
    // One-shots neither loop nor count as music, so changing those fields on the source does not
    // restart them.
    mix.loop = !v.oneShot && source.loop;
    mix.music = !v.oneShot && source.isMusic;
    return mix;
}

}  // namespace df
