#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>

#include "platform/audio/AudioFileInfo.h"

namespace df {

// The samples of a PCM or float WAV file, read off the disk as they are wanted, so a long music
// track is never held in memory whole. The bytes come out as the file stores them; the one
// who plays them converts them. A loop runs from the last frame straight on into the first.
class AudioFileStream {
  public:
    // nullptr when the file's samples cannot be read straight off the disk (a compressed or
    // odd encoding, or a file that will not open); others decode those whole.
    static std::unique_ptr<AudioFileStream> Open(const std::string& file,
                                                 const AudioFileInfo& info);

    const AudioFileInfo& info() const { return info_; }
    long long position() const { return position_; }  // in frames from the first
    bool ended() const { return ended_; }

    // To this frame, held to the length; a loop starts again from there.
    void Seek(long long frame);
    // Up to `bytes` bytes of whole frames into `out`, coming round to the first frame at the
    // end when `loop`. Fewer only at the end of a stream that does not loop, or when the file
    // can no longer be read (it was cut short on disk): from then on nothing more comes.
    std::size_t Read(unsigned char* out, std::size_t bytes, bool loop);

  private:
    AudioFileStream(const AudioFileInfo& info, std::ifstream in);

    AudioFileInfo info_;
    std::ifstream in_;
    long long position_ = 0;
    bool ended_ = false;
};

}  // namespace df
