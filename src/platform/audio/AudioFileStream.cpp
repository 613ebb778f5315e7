/*
 * Hands out the stored sample bytes of a WAV file in whole frames. Open checks the info and the
 * file, then seeks to the first frame. Read moves position_ and the file's own position on
 * together, while Seek sets both anew and clears ended_.
 */
#include "platform/audio/AudioFileStream.h"

#include <algorithm>

namespace df {

std::unique_ptr<AudioFileStream> AudioFileStream::Open(const std::string& file,
                                                       const AudioFileInfo& info) {
    // A zero frameBytes marks samples that cannot be read directly, and Read divides by it.
    if (info.format != AudioFileInfo::Format::Wav || info.frameBytes <= 0 || info.frames <= 0) {
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    auto stream = std::unique_ptr<AudioFileStream>(new AudioFileStream(info, std::move(in)));
    stream->Seek(0);
    return stream;
}

AudioFileStream::AudioFileStream(const AudioFileInfo& info, std::ifstream in)
    : info_(info), in_(std::move(in)) {}

void AudioFileStream::Seek(long long frame) {
    // The length itself is allowed: the next Read then wraps round or ends.
    position_ = std::clamp<long long>(frame, 0, info_.frames);
    ended_ = false;
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(info_.dataOffset + position_ * info_.frameBytes));
}

std::size_t AudioFileStream::Read(unsigned char* out, std::size_t bytes, bool loop) {
    const auto frameBytes = static_cast<std::size_t>(info_.frameBytes);
    std::size_t done = 0;
    while (!ended_ && bytes - done >= frameBytes) {
        if (position_ >= info_.frames) {
            if (!loop) {
                ended_ = true;
                break;
            }
            Seek(0);
        }
        const auto left = static_cast<std::size_t>(info_.frames - position_);
        // Whole frames only: room for 10 bytes with 4-byte frames reads 2 frames and leaves 2
        // bytes untouched.
        const std::size_t frames = std::min((bytes - done) / frameBytes, left);
        in_.read(reinterpret_cast<char*>(out + done),
                 static_cast<std::streamsize>(frames * frameBytes));
        const auto got = static_cast<std::size_t>(in_.gcount()) / frameBytes;
        done += got * frameBytes;
        position_ += static_cast<long long>(got);
        if (got < frames) {
            ended_ = true;  // the file is shorter than its header said
        }
    }
    return done;
}

}  // namespace df
