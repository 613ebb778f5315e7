/*
 * Turns strings into white textures and keeps them for reuse, keyed by text, size, weight and line
 * alignment. Get looks for a stored entry first and on a miss opens a font and renders; the entry
 * is stored before rendering, so a failure is remembered too. Entries belong to one renderer and
 * are dropped when Get sees another. EndFrame advances the counter that Get stamps on entries;
 * unless it runs once per frame, unused textures do not age out.
 */
#include "platform/render/detail/TextCache.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace df::detail {
namespace {

const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                 "/usr/local/share/fonts/dejavu"};
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";

std::string FindFont(const char* file) {
    for (const char* dir : kFontDirs) {
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::path(dir) / file;
        if (std::filesystem::is_regular_file(p, ec)) {
            return p.string();
        }
    }
    return "";
}

// The zero byte keeps digits that end the text apart from the size: "A1" at 2 and "A" at 12 would
// otherwise share a key. "Hi", 24, bold, Center gives "Hi", the zero byte, then "24b1".
std::string Key(const std::string& text, int size, bool bold, TextCache::LineAlign align) {
    std::string key = text;
    key += '\0';
    key += std::to_string(size);
    key += bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(align));
    return key;
}

}  // namespace

TextCache::TextCache() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
    regularPath_ = FindFont(kRegular);
    boldPath_ = FindFont(kBold);
    if (regularPath_.empty()) {
        Log::Error("text: DejaVuSans.ttf not found (install fonts-dejavu-core); text is not drawn");
    }
    if (boldPath_.empty()) {
        boldPath_ = regularPath_;
    }
}

TextCache::~TextCache() {
    DropTextures();
    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
    if (ttfReady_) {
        TTF_Quit();
    }
}

TTF_Font* TextCache::Font(int size, bool bold) {
    if (!ttfReady_ || regularPath_.empty()) {
        return nullptr;
    }
    // Sizes 401 and 900 both open the 400 font, though Get still stores a separate texture for
    // each.
    size = std::clamp(size, 1, kMaxFontSize);
    auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), size);
    if (!font && !warned_) {
        Log::Error(std::string("text: cannot open the font: ") + TTF_GetError());
        warned_ = true;
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A null is stored as well, so a font that failed to open is not tried again for this size.
    fonts_[key] = font;
    return font;
}

const TextCache::Entry* TextCache::Get(SDL_Renderer* renderer, const std::string& text, int size,
                                       bool bold, LineAlign align) {
    if (text.empty()) {
        return nullptr;
    }
    if (renderer != renderer_) {
        DropTextures();
        renderer_ = renderer;
    }
    const std::string key = Key(text, size, bold, align);
    // A stored failure returns null here and refreshes its stamp, so text asked for in every frame
    // is not rendered again.
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    // unordered_map keeps its elements in place when it grows, so the returned pointer holds until
    // the entry is erased.
    Entry& e = entries_[key];
    e.lastUsed = frame_;
    TTF_Font* font = Font(size, bold);
    if (!font) {
        return nullptr;
    }
    static const int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                 TTF_WRAPPED_ALIGN_RIGHT};
    // Alignment is state on the shared font, so it is set before each render; kAlign must follow
    // the order of LineAlign.
    TTF_SetFontWrappedAlign(font, kAlign[static_cast<int>(align)]);
    // Wrap length 0: lines break at '\n' only.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) {
        if (!warned_) {
            Log::Warning(std::string("text: cannot render \"") + text.substr(0, 40) +
                         "\": " + TTF_GetError());
            warned_ = true;
        }
        return nullptr;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (!e.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return &e;
}

Vector2 TextCache::Measure(const std::string& text, int size, bool bold) {
    TTF_Font* font = Font(size, bold);
    if (!font) {
        return {};
    }
    int widest = 0;
    int lines = 0;
    size_t start = 0;
    // "A\n\nB" counts three lines; empty text counts one, with width 0 and the font's height.
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        int w = 0;
        int h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) {
            widest = std::max(widest, w);
        }
        ++lines;
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    const int height = lines == 1 ? TTF_FontHeight(font) : lines * TTF_FontLineSkip(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](auto& kv) {
        // An entry stamped 10 stays while frame_ is 13 and goes when it becomes 14.
        if (frame_ - kv.second.lastUsed <= kKeepFrames) {
            return false;
        }
        if (kv.second.texture) {
            SDL_DestroyTexture(kv.second.texture);
        }
        return true;
    });
}

void TextCache::DropTextures() {
    for (auto& [key, e] : entries_) {
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
        }
    }
    entries_.clear();
}

}  // namespace df::detail
