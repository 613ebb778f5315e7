/*
 * Loads audio clips through a process-wide cache and reads them from JSON fields. Both Load
 * overloads go through Entry, which resolves the path and reads a file's info only once, keeping
 * either the clip or its errors. One overload hands the errors to the caller on every call; the
 * other logs them once per entry. Nothing here locks the cache, so calls must not overlap between
 * threads.
 */
#include "platform/audio/AudioClip.h"

#include <map>

#include "platform/audio/AudioFileReader.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace df {
namespace {

struct CacheEntry {
    AudioClipPtr clip;
    std::vector<std::string> errors;
    // Set only by the logging overload, so errors handed to a caller earlier are still logged
    // later.
    bool logged = false;
};

// Keyed by resolved file, and by the asked path for paths that resolve to nothing.
std::map<std::string, CacheEntry>& Cache() {
    static std::map<std::string, CacheEntry> cache;
    return cache;
}

const std::vector<std::string>& Extensions() {
    static const std::vector<std::string> list(std::begin(AudioClip::kExtensions),
                                               std::end(AudioClip::kExtensions));
    return list;
}

CacheEntry& Entry(const std::string& path) {
    const std::string file = Resources::Resolve(path, Extensions());
    if (file.empty()) {
        // The prefix keeps unresolved paths apart from resolved file names in the same map. The
        // message is added once, however often the path is asked for.
        CacheEntry& e = Cache()["missing:" + path];
        if (e.errors.empty()) {
            e.errors.push_back("audio clip \"" + path + "\" not found in the content folders");
        }
        return e;
    }
    // Paths that resolve to the same file share one clip, which keeps the name it was first asked
    // by. A file that could not be read stays failed until ClearCache.
    auto [it, inserted] = Cache().try_emplace(file);
    if (inserted) {
        AudioFileInfo info;
        std::string problem;
        if (AudioFileReader::Read(file, info, problem)) {
            it->second.clip = std::make_shared<const AudioClip>(path, file, info);
        } else {
            it->second.errors.push_back(file + ": " + problem);
        }
    }
    return it->second;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string file, const AudioFileInfo& info)
    : name_(std::move(name)), file_(std::move(file)), info_(info) {}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path,
                                                 std::vector<std::string>& errors) {
    const CacheEntry& e = Entry(path);
    errors.insert(errors.end(), e.errors.begin(), e.errors.end());
    return e.clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
    CacheEntry& e = Entry(path);
    if (!e.logged) {
        for (const std::string& error : e.errors) {
            Log::Error(error);
        }
        e.logged = true;
    }
    return e.clip;
}

// Clips still held elsewhere live on through their shared pointers, but the next Load reads the
// file again and makes a separate object.
void AudioClip::ClearCache() {
    Cache().clear();
}

bool FieldTraits<AudioClipPtr>::Read(const nlohmann::json& j, AudioClipPtr& v,
                                     const LoadContext& ctx) {
    // Null and the empty string both mean no clip, which is a valid value and not an error.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v.reset();
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected an audio clip path, got " + field_detail::TypeName(j));
        return false;
    }
    const std::string path = j.get<std::string>();
    if (!Resources::IsContentPath(path)) {
        ctx.Error("audio clip " + Resources::OutsideMessage(path));
        return false;
    }
    std::vector<std::string> errors;
    // Loaded into a local so that a failure leaves `v` as it was.
    AudioClipPtr clip = AudioClip::Load(path, errors);
    if (!clip) {
        for (const std::string& e : errors) {
            ctx.Error(e);
        }
        return false;
    }
    v = std::move(clip);
    return true;
}

}  // namespace df
