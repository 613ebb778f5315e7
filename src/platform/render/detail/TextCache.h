#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>

#include "platform/core/Vector2.h"

namespace df::detail {

// DejaVu Sans (and Bold) through SDL_ttf. Text is rendered once in white and tinted per draw,
// so a fading or recoloured label reuses its texture; textures unused for a few rendered frames
// are dropped.
class TextCache {
  public:
    static constexpr int kMaxFontSize = 400;
    // A texture survives this many rendered frames without being drawn.
    static constexpr int kKeepFrames = 3;

    enum class LineAlign { Left, Center, Right };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool fontsFound() const { return !regularPath_.empty(); }
    // White text, lines split at '\n'; null for empty text or when the font is missing.
    const Entry* Get(SDL_Renderer* renderer, const std::string& text, int size, bool bold,
                     LineAlign align);
    // Width of the widest line and height of all lines, in pixels at that size.
    Vector2 Measure(const std::string& text, int size, bool bold);
    void EndFrame();
    // Textures only live on the renderer they were made for.
    void DropTextures();
    size_t cachedCount() const { return entries_.size(); }

  private:
    TTF_Font* Font(int size, bool bold);

    bool ttfReady_ = false;
    std::string regularPath_;
    std::string boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    SDL_Renderer* renderer_ = nullptr;
    long frame_ = 0;
    bool warned_ = false;
};

}  // namespace df::detail
