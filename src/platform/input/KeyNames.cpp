#include "platform/input/KeyNames.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>

namespace df {

static_assert(KeyNames::kCount == SDL_NUM_SCANCODES);

// The name tables are plain data inside SDL: they work without SDL_Init, so headless runs
// resolve names the same way a window does.
namespace {
// Looked up by the game's key names many times a frame: found without building a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

int KeyNames::Index(std::string_view name) {
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) {
        return it->second;
    }
    std::string key(name);
    int index = -1;
    if (!key.empty()) {
        const SDL_Scancode code = SDL_GetScancodeFromName(key.c_str());
        if (code != SDL_SCANCODE_UNKNOWN) {
            index = static_cast<int>(code);
        }
    }
    cache.emplace(std::move(key), index);
    return index;
}

std::string KeyNames::Name(int index) {
    if (index <= 0 || index >= kCount) {
        return {};
    }
    const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(index));
    return n ? std::string(n) : std::string();
}

std::string KeyNames::Canonical(std::string_view name) {
    const int index = Index(name);
    return index < 0 ? std::string() : Name(index);
}

}  // namespace df
