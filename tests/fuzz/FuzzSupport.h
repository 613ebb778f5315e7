#pragma once

// Shared by the fuzz targets: each reads a file the way the game does, so the bytes go to a
// scratch file first (in memory where the system has a RAM disk).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace df::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// This process's scratch folder, removed when the fuzzer exits.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code ec;
        path_ = std::filesystem::is_directory("/dev/shm", ec)
                    ? std::filesystem::path("/dev/shm")
                    : std::filesystem::temp_directory_path();
        path_ /= "dartfall-fuzz-" + std::to_string(::getpid());
        std::filesystem::create_directories(path_, ec);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A path for this process's scratch file `name`.
inline std::string ScratchFile(const std::string& name) {
    static const ScratchFolder folder;
    return (folder.path() / name).string();
}

inline std::string WriteScratch(const std::string& name, std::string_view bytes) {
    const std::string path = ScratchFile(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    return path;
}

// Problems are what the readers return, not what they print.
inline void QuietLog() {
    Log::SetConsoleLevel(Log::Level::Error);
}

}  // namespace df::fuzz
