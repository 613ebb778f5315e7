/*
 * Walks a folder tree and collects the regular files whose names end in a given text, returning
 * them sorted and reporting no errors of its own.
 */
#include "platform/runtime/ContentFiles.h"

#include <algorithm>
#include <string>

namespace df {
namespace fs = std::filesystem;

std::vector<fs::path> ContentFiles::Below(const fs::path& dir, std::string_view extension) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return out;
    }
    // A failed step sets `ec` and ends the walk without throwing, keeping the files found so far.
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // By the end of the name, so two-part endings such as ".tmx.gz" work too.
        if (it->is_regular_file(ec) && name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
            out.push_back(it->path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace df
