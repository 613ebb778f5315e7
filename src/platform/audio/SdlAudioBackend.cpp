#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/audio/AudioFileStream.h"
#include "platform/core/Log.h"

namespace df {
namespace {

constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // frames per mix: about 23 ms of latency at 44.1 kHz
constexpr int kStartChannels = 16;
constexpr int kMaxMixerChannels = 256;
// Slower than this is heard as silence; the logical clock still stands nearly still.
constexpr float kMinPitch = 0.05f;
// Pitched copies of a clip are made and cached per hundredth of pitch: finer is inaudible.
constexpr int kPitchSteps = 100;
constexpr float kPanDeadZone = 0.01f;
constexpr int kFullPan = 255;
// A streamed track reads this many frames off the disk at a time: a few mixes' worth.
constexpr std::size_t kStreamBlockFrames = 4096;
// The silent loop a streamed track's channel plays while the stream writes over it.
constexpr int kSilentLoopFrames = 4096;

int ToMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// How a WAV file stores its samples, for SDL to convert; 0 for what SDL cannot take.
SDL_AudioFormat FileFormat(const AudioFileInfo& info) {
    if (info.floatSamples) {
        return info.bitsPerSample == 32 ? AUDIO_F32LSB : 0;
    }
    switch (info.bitsPerSample) {
        case 8:
            return AUDIO_U8;
        case 16:
            return AUDIO_S16LSB;
        case 32:
            return AUDIO_S32LSB;
        default:
            return 0;
    }
}

// A music track read off the disk onto a mixer channel. The channel plays a silent loop, and
// an effect on it writes the file's samples, converted to the device's rate and format (and
// sped up by the pitch), over that silence. Pausing the channel holds the stream still.
struct Stream {
    std::unique_ptr<AudioFileStream> file;
    SDL_AudioStream* convert = nullptr;
    std::vector<unsigned char> block;
    bool loop = false;
    bool flushed = false;
    Uint8 silence = 0;

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        if (convert) {
            SDL_FreeAudioStream(convert);
        }
    }

    // On the audio thread, with the device locked.
    static void SDLCALL Fill(int, void* out, int length, void* self) {
        static_cast<Stream*>(self)->Fill(static_cast<Uint8*>(out), length);
    }

    void Fill(Uint8* out, int length) {
        int done = 0;
        while (done < length) {
            if (SDL_AudioStreamAvailable(convert) == 0) {
                if (flushed) {
                    break;
                }
                const std::size_t got =
                    file->ended() ? 0 : file->Read(block.data(), block.size(), loop);
                if (got == 0) {
                    // The end: what the converter still holds comes out, then silence.
                    SDL_AudioStreamFlush(convert);
                    flushed = true;
                } else if (SDL_AudioStreamPut(convert, block.data(), static_cast<int>(got)) != 0) {
                    break;
                }
                continue;
            }
            const int got = SDL_AudioStreamGet(convert, out + done, length - done);
            if (got <= 0) {
                break;
            }
            done += got;
        }
        std::memset(out + done, silence, static_cast<std::size_t>(length - done));
    }
};

}  // namespace

struct SdlAudioBackend::Impl {
    struct Voice {
        int channel = -1;
        bool music = false;
        Mix_Chunk* view = nullptr;  // a chunk made for this start (offset or rotated loop)
        bool paused = false;
        std::unique_ptr<Stream> stream;  // a music track read off the disk
    };

    int frequency = kFrequency;
    Uint16 format = MIX_DEFAULT_FORMAT;
    int channels = kOutputChannels;
    int frameBytes = 4;
    std::function<void(bool)> onFocus;

    std::map<std::string, Mix_Chunk*> decoded;  // by file, in the device format
    std::map<std::pair<std::string, int>, Mix_Chunk*> pitched;
    std::set<std::string> failed;  // files that would not decode: said once
    std::map<int, Voice> voices;
    std::vector<bool> busy;  // mixer channels held by a voice
    bool warnedChannels = false;
    bool allPaused = false;

    Mix_Music* music = nullptr;
    std::string musicFile;
    int musicVoice = 0;
    Mix_Chunk* silentLoop = nullptr;

    ~Impl() {
        SDL_DelEventWatch(&Impl::Watch, this);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [id, v] : voices) {
            if (v.view) {
                Mix_FreeChunk(v.view);
            }
        }
        for (auto& [key, c] : pitched) {
            Mix_FreeChunk(c);
        }
        for (auto& [file, c] : decoded) {
            if (c) {
                Mix_FreeChunk(c);
            }
        }
        voices.clear();  // after the halt, so no stream is still being read
        if (silentLoop) {
            Mix_FreeChunk(silentLoop);
        }
        if (music) {
            Mix_FreeMusic(music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static int SDLCALL Watch(void* self, SDL_Event* e) {
        auto* impl = static_cast<Impl*>(self);
        if (!impl->onFocus) {
            return 0;
        }
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            impl->onFocus(false);
        } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            impl->onFocus(true);
        } else if (e->type == SDL_APP_WILLENTERBACKGROUND) {
            impl->onFocus(false);
        } else if (e->type == SDL_APP_DIDENTERFOREGROUND) {
            impl->onFocus(true);
        }
        return 0;
    }

    void Fail(const std::string& file, const std::string& problem) {
        if (failed.insert(file).second) {
            Log::Error(file + ": " + problem + ": " + Mix_GetError());
        }
    }

    Mix_Chunk* Decoded(const std::string& file) {
        auto it = decoded.find(file);
        if (it != decoded.end()) {
            return it->second;
        }
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) {
            Fail(file, "cannot be decoded");
        }
        decoded[file] = c;
        return c;
    }

    // The clip resampled so that it plays `steps` hundredths as fast.
    Mix_Chunk* Pitched(const std::string& file, int steps) {
        Mix_Chunk* base = Decoded(file);
        if (!base || steps == kPitchSteps) {
            return base;
        }
        auto key = std::make_pair(file, steps);
        auto it = pitched.find(key);
        if (it != pitched.end()) {
            return it->second;
        }
        // Taking the samples as recorded at a higher rate and converting them down to the
        // device rate shortens them by the pitch.
        const int sourceRate =
            static_cast<int>(static_cast<long long>(frequency) * steps / kPitchSteps);
        SDL_AudioStream* stream =
            SDL_NewAudioStream(format, static_cast<Uint8>(channels), sourceRate, format,
                               static_cast<Uint8>(channels), frequency);
        Mix_Chunk* c = nullptr;
        if (stream && SDL_AudioStreamPut(stream, base->abuf, static_cast<int>(base->alen)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0) {
            const int available = SDL_AudioStreamAvailable(stream);
            auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(available) + 1));
            const int got = buffer ? SDL_AudioStreamGet(stream, buffer, available) : -1;
            if (got > 0) {
                c = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(got - got % frameBytes));
            }
            if (c) {
                c->allocated = 1;  // Mix_FreeChunk releases the buffer
            } else {
                SDL_free(buffer);
            }
        }
        if (stream) {
            SDL_FreeAudioStream(stream);
        }
        if (!c) {
            Fail(file, "cannot be resampled");
        }
        pitched[key] = c;
        return c;
    }

    int AcquireChannel() {
        for (size_t i = 0; i < busy.size(); ++i) {
            if (!busy[i]) {
                busy[i] = true;
                return static_cast<int>(i);
            }
        }
        if (busy.size() >= kMaxMixerChannels) {
            if (!warnedChannels) {
                warnedChannels = true;
                Log::Warning("audio: all " + std::to_string(kMaxMixerChannels) +
                             " mixer channels are busy; further sounds are dropped");
            }
            return -1;
        }
        const size_t first = busy.size();
        const size_t grown = std::min<size_t>(kMaxMixerChannels, first * 2);
        Mix_AllocateChannels(static_cast<int>(grown));
        busy.resize(grown, false);
        busy[first] = true;
        return static_cast<int>(first);
    }

    void ApplyPan(int channel, float pan) {
        if (std::fabs(pan) < kPanDeadZone) {
            Mix_SetPanning(channel, kFullPan, kFullPan);  // also removes the effect
            return;
        }
        const float p = std::clamp(pan, -1.0f, 1.0f);
        const auto left = static_cast<Uint8>(std::lround(kFullPan * std::min(1.0f, 1.0f - p)));
        const auto right = static_cast<Uint8>(std::lround(kFullPan * std::min(1.0f, 1.0f + p)));
        Mix_SetPanning(channel, left, right);
    }

    // False when the file is not one our reader can stream; then SDL_mixer's own path plays it.
    bool StartStream(int voice, const AudioClip& clip, const AudioVoiceMix& mix, double offset) {
        const AudioFileInfo& info = clip.info();
        const SDL_AudioFormat from = FileFormat(info);
        if (from == 0 || !silentLoop) {
            return false;
        }
        auto stream = std::make_unique<Stream>();
        stream->file = AudioFileStream::Open(clip.file(), info);
        if (!stream->file) {
            return false;
        }
        const int rate =
            static_cast<int>(std::lround(info.frequency * static_cast<double>(mix.pitch)));
        stream->convert = SDL_NewAudioStream(from, static_cast<Uint8>(info.channels), rate, format,
                                             static_cast<Uint8>(channels), frequency);
        if (!stream->convert) {
            return false;
        }
        stream->block.resize(kStreamBlockFrames * static_cast<std::size_t>(info.frameBytes));
        stream->loop = mix.loop;
        stream->silence = format == AUDIO_U8 ? 0x80 : 0;
        const auto at = static_cast<long long>(std::floor(offset * info.frequency));
        if (!mix.loop && at >= info.frames) {
            return true;  // already past its end
        }
        stream->file->Seek(mix.loop ? at % info.frames : at);
        const int channel = AcquireChannel();
        if (channel < 0) {
            return true;  // dropped, as an effect would be, with the warning already given
        }
        Mix_Volume(channel, ToMixVolume(mix.volume));
        // Before the channel starts, so its first mix is already the track.
        if (Mix_RegisterEffect(channel, &Stream::Fill, nullptr, stream.get()) == 0 ||
            Mix_PlayChannel(channel, silentLoop, -1) < 0) {
            Mix_UnregisterEffect(channel, &Stream::Fill);
            busy[static_cast<size_t>(channel)] = false;
            Fail(clip.file(), "cannot be streamed");
            return true;
        }
        ApplyPan(channel, mix.pan);
        if (allPaused) {
            Mix_Pause(channel);
        }
        voices[voice] = Voice{channel, false, nullptr, false, std::move(stream)};
        return true;
    }

    bool StartMusic(int voice, const AudioClip& clip, const AudioVoiceMix& mix, double offset) {
        if (musicFile != clip.file()) {
            if (music) {
                Mix_HaltMusic();
                Mix_FreeMusic(music);
            }
            music = Mix_LoadMUS(clip.file().c_str());
            musicFile = clip.file();
        }
        if (!music) {
            Fail(clip.file(), "cannot be streamed");
            return false;
        }
        Mix_VolumeMusic(ToMixVolume(mix.volume));
        if (Mix_PlayMusic(music, mix.loop ? -1 : 0) != 0) {
            Fail(clip.file(), "cannot be streamed");
            return false;
        }
        if (offset > 0) {
            Mix_SetMusicPosition(offset);  // formats that cannot seek start from the top
        }
        if (allPaused) {
            Mix_PauseMusic();
        }
        musicVoice = voice;
        voices[voice] = Voice{-1, true, nullptr, false, nullptr};
        return true;
    }

    void StartChunk(int voice, const AudioClip& clip, const AudioVoiceMix& mix, double offset) {
        const int steps = static_cast<int>(std::lround(mix.pitch * kPitchSteps));
        Mix_Chunk* chunk = Pitched(clip.file(), steps);
        if (!chunk || chunk->alen == 0) {
            return;
        }
        // The offset is in clip seconds; the pitched copy passes them `pitch` times as fast.
        const double pitch = static_cast<double>(steps) / kPitchSteps;
        const auto frames = static_cast<Uint64>(std::max(0.0, offset / pitch * frequency));
        Uint64 at = frames * static_cast<Uint64>(frameBytes);
        Mix_Chunk* view = nullptr;
        if (at > 0) {
            if (mix.loop) {
                // A loop heard from the middle is the same loop rotated.
                at %= chunk->alen;
                auto* buffer = static_cast<Uint8*>(SDL_malloc(chunk->alen));
                if (!buffer) {
                    return;
                }
                std::memcpy(buffer, chunk->abuf + at, chunk->alen - at);
                std::memcpy(buffer + (chunk->alen - at), chunk->abuf, at);
                view = Mix_QuickLoad_RAW(buffer, chunk->alen);
                if (!view) {
                    SDL_free(buffer);
                    return;
                }
                view->allocated = 1;
            } else {
                if (at >= chunk->alen) {
                    return;  // already past its end
                }
                view = Mix_QuickLoad_RAW(chunk->abuf + at, static_cast<Uint32>(chunk->alen - at));
                if (!view) {
                    return;
                }
            }
        }
        const int channel = AcquireChannel();
        if (channel < 0) {
            if (view) {
                Mix_FreeChunk(view);
            }
            return;
        }
        Mix_Volume(channel, ToMixVolume(mix.volume));
        if (Mix_PlayChannel(channel, view ? view : chunk, mix.loop ? -1 : 0) < 0) {
            Fail(clip.file(), "cannot be played");
            busy[static_cast<size_t>(channel)] = false;
            if (view) {
                Mix_FreeChunk(view);
            }
            return;
        }
        ApplyPan(channel, mix.pan);
        if (allPaused) {
            Mix_Pause(channel);
        }
        voices[voice] = Voice{channel, false, view, false, nullptr};
    }

    void Pause(const Voice& v, bool paused) {
        if (v.music) {
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else if (paused) {
            Mix_Pause(v.channel);
        } else {
            Mix_Resume(v.channel);
        }
    }
};

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudioBackend::~SdlAudioBackend() = default;

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::function<void(bool)> onFocus,
                                                       std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // without it Ogg files fail one by one, with a message each
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Mix_QuerySpec(&impl->frequency, &impl->format, &impl->channels);
    impl->frameBytes =
        std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(impl->format) / 8) * impl->channels);
    Mix_AllocateChannels(kStartChannels);
    impl->busy.assign(kStartChannels, false);
    const auto silentBytes = static_cast<Uint32>(kSilentLoopFrames * impl->frameBytes);
    if (auto* silence = static_cast<Uint8*>(SDL_malloc(silentBytes))) {
        std::memset(silence, impl->format == AUDIO_U8 ? 0x80 : 0, silentBytes);
        impl->silentLoop = Mix_QuickLoad_RAW(silence, silentBytes);
        if (impl->silentLoop) {
            impl->silentLoop->allocated = 1;
        } else {
            SDL_free(silence);
        }
    }
    impl->onFocus = std::move(onFocus);
    SDL_AddEventWatch(&Impl::Watch, impl.get());
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

void SdlAudioBackend::Start(int voice, const AudioClip& clip, const AudioVoiceMix& mix,
                            double offset) {
    Stop(voice);
    if (mix.pitch < kMinPitch) {
        return;
    }
    if (mix.music && impl_->StartStream(voice, clip, mix, offset)) {
        return;
    }
    // SDL_mixer has one stream of its own, for music our reader cannot take (Ogg); a second
    // such track, or a pitched one, is decoded like an effect.
    const bool pitchOne = std::lround(mix.pitch * kPitchSteps) == kPitchSteps;
    if (mix.music && pitchOne && impl_->musicVoice == 0 &&
        impl_->StartMusic(voice, clip, mix, offset)) {
        return;
    }
    impl_->StartChunk(voice, clip, mix, offset);
}

void SdlAudioBackend::Stop(int voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) {
        return;
    }
    Impl::Voice v = std::move(it->second);
    impl_->voices.erase(it);
    if (v.music) {
        Mix_HaltMusic();
        impl_->musicVoice = 0;
        return;
    }
    if (v.stream) {
        // Once this returns the audio thread no longer reads the stream, which then goes.
        Mix_UnregisterEffect(v.channel, &Stream::Fill);
    }
    Mix_HaltChannel(v.channel);
    impl_->busy[static_cast<size_t>(v.channel)] = false;
    if (v.view) {
        Mix_FreeChunk(v.view);
    }
}

void SdlAudioBackend::SetPaused(int voice, bool paused) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end() || it->second.paused == paused) {
        return;
    }
    it->second.paused = paused;
    if (!impl_->allPaused) {
        impl_->Pause(it->second, paused);
    }
}

void SdlAudioBackend::SetMix(int voice, const AudioVoiceMix& mix) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) {
        return;
    }
    if (it->second.music) {
        Mix_VolumeMusic(ToMixVolume(mix.volume));
        return;
    }
    Mix_Volume(it->second.channel, ToMixVolume(mix.volume));
    impl_->ApplyPan(it->second.channel, mix.pan);
}

void SdlAudioBackend::SetAllPaused(bool paused) {
    if (impl_->allPaused == paused) {
        return;
    }
    impl_->allPaused = paused;
    for (const auto& [id, v] : impl_->voices) {
        if (!v.paused) {
            impl_->Pause(v, paused);
        }
    }
}

std::size_t SdlAudioBackend::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [file, c] : impl_->decoded) {
        bytes += c ? c->alen : 0;
    }
    for (const auto& [key, c] : impl_->pitched) {
        bytes += c ? c->alen : 0;
    }
    for (const auto& [id, v] : impl_->voices) {
        bytes += v.view && v.view->allocated ? v.view->alen : 0;
        bytes += v.stream ? v.stream->block.size() : 0;
    }
    return bytes + (impl_->silentLoop ? impl_->silentLoop->alen : 0);
}

}  // namespace df
