#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace df {

// The game's settings: every outside address, ad unit id and game-service id. They come from
// the content file "settings.json"; a file of the same name in the data directory may lay its
// own values over it. Nothing is built in: a setting that no file gives reads as the caller's
// default (an empty id, which the services treat as "not available").
//
// A user file may only change settings that the content file has, with a value of the same
// kind; anything else is reported as "file: place: problem" and ignored, so a broken user file
// never loses the shipped values.
class Settings {
  public:
    static constexpr const char* kFileName = "settings.json";

    // Where the user's file is looked for. Forgets what was read, so the next read reloads.
    static void SetUserDirectory(const std::string& directory);
    // Reads the files now and logs each problem as a warning.
    static void Reload();
    // Uses this document instead of the files until the next SetUserDirectory or Reload
    // (tests).
    static void Use(nlohmann::json document);

    // Settings by dotted path ("ads.rewardedUnitId"); `fallback` when absent or of another
    // kind.
    static std::string GetString(std::string_view path, const std::string& fallback = "");
    static float GetFloat(std::string_view path, float fallback);
    static int GetInt(std::string_view path, int fallback);
    static bool GetBool(std::string_view path, bool fallback);
    // The value at `path`, or nullptr.
    static const nlohmann::json* Find(std::string_view path);

    // The content file with the user file laid over it; problems are appended. A missing
    // user file is no problem; a missing content file is.
    static nlohmann::json Merge(const std::string& contentFile, const std::string& userFile,
                                std::vector<std::string>& problems);
    // Reads the content file alone (no user file), for --check-content; later reads see it.
    static void Check(std::vector<std::string>& problems);
};

}  // namespace df
