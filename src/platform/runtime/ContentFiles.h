#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace df {

// The files of one kind below a content folder, for the checks that visit them all.
class ContentFiles {
  public:
    // Every regular file below `dir` (at any depth) ending in `extension`, sorted so that
    // reports come out in the same order on every machine; empty when `dir` is missing.
    static std::vector<std::filesystem::path> Below(const std::filesystem::path& dir,
                                                    std::string_view extension);
};

}  // namespace df
