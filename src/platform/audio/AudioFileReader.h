#pragma once

#include <string>

#include "platform/audio/AudioFileInfo.h"

namespace df {

// Reads the format and length of a WAV or Ogg (Vorbis or Opus) file from its headers, so clip
// lengths are known without an audio device; the back end that plays a clip decodes it.
class AudioFileReader {
  public:
    // False with `problem` set (no file name in it) when the file is not a sound we can play.
    static bool Read(const std::string& file, AudioFileInfo& info, std::string& problem);
};

}  // namespace df
