#include "platform/runtime/ContentFiles.h"

#include <algorithm>

namespace df {
namespace fs = std::filesystem;

std::vector<fs::path> ContentFiles::Below(const fs::path& dir, std::string_view extension) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return out;
    }
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension) {
            out.push_back(it->path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace df
