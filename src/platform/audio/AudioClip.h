#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioFileInfo.h"
#include "platform/core/FieldTraits.h"

namespace df {

// A sound asset: a WAV or Ogg file in the content folders, cached by file. Only its format and
// length are read here, so clip lengths are the same with or without an audio device; the back
// end that plays a clip decodes the samples itself.
class AudioClip {
  public:
    static constexpr const char* kExtensions[] = {".wav", ".ogg"};

    // nullptr, with "file: problem" lines appended, when the path names no readable sound.
    static std::shared_ptr<const AudioClip> Load(const std::string& path,
                                                 std::vector<std::string>& errors);
    // The same, logging the problem (once per path).
    static std::shared_ptr<const AudioClip> Load(const std::string& path);
    // Drops every cached clip (tests; content reload).
    static void ClearCache();

    AudioClip(std::string name, std::string file, const AudioFileInfo& info);

    const std::string& name() const { return name_; }  // the content path it was loaded by
    const std::string& file() const { return file_; }
    const AudioFileInfo& info() const { return info_; }
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(info_.length()); }

  private:
    std::string name_;
    std::string file_;
    AudioFileInfo info_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A clip field in scene files: a content path ("sound/sfx/click"), or null for none.
template <>
struct FieldTraits<AudioClipPtr> {
    static bool Read(const nlohmann::json& j, AudioClipPtr& v, const LoadContext& ctx);
    static void Copy(const AudioClipPtr& a, AudioClipPtr& b, const CloneMap&) { b = a; }
};

}  // namespace df
