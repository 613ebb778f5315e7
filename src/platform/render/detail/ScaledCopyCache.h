#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace df::detail {

// Scaled copies on SDL's software renderer, drawn to the very pixels SDL would draw, for less.
// SDL stretches a copy that crosses the target's edge into a new surface of the destination's
// size (no blending) and blends that onto the target unscaled; inside the target it blends while
// stretching, whose sums match the unscaled blend only where a pixel is fully clear or fully
// opaque. So a small stretched picture is kept and blitted unscaled (inside the target only when
// it has no half-clear pixels), and a large one crossing the edge is stretched for its visible
// part only into a reused buffer. Everything else is left to SDL.
class ScaledCopyCache {
  public:
    // Kept pictures hold at most this many pixels together (16 MB); the least recently drawn go.
    static constexpr std::size_t kBudgetPixels = 4u << 20;
    // Larger pictures are not kept.
    static constexpr int kMaxKeptPixels = 256 * 256;

    // A null renderer (or one not drawing in software) leaves every copy to the caller.
    explicit ScaledCopyCache(SDL_Renderer* renderer);
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // Draws `src` of `texture`, whose pixels are `pixels`, to `dst` with these mods as
    // SDL_RenderCopyF would; false when the copy is left to the caller.
    bool Copy(SDL_Texture* texture, SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst,
              SDL_Color mod);
    // Whether Copy can draw anything at all.
    bool active() const { return software_; }
    // Drops the pictures made from `texture` (before it is destroyed).
    void Forget(SDL_Texture* texture);
    void Clear();

    std::size_t keptPictures() const { return kept_.size(); }
    std::size_t keptPixels() const { return keptPixels_; }
    // The copies drawn here rather than left to SDL.
    std::size_t drawn() const { return drawn_; }

  private:
    enum class Alpha { Opaque, ClearOrOpaque, Mixed };
    struct Key {
        SDL_Texture* texture;
        int sx, sy, sw, sh, w, h;
        bool operator==(const Key& o) const {
            return texture == o.texture && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh &&
                   w == o.w && h == o.h;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        Alpha alpha = Alpha::Mixed;
        std::uint64_t lastDrawn = 0;
    };

    bool TargetSize(int& w, int& h) const;
    // SDL's nearest stretch of `src` to w x h, only the part from (x0, y0) of size cw x ch,
    // written to `out` (pitch in bytes); returns how clear its pixels are.
    Alpha Stretch(SDL_Surface* pixels, const SDL_Rect& src, int w, int h, int x0, int y0, int cw,
                  int ch, void* out, int pitch);
    Picture* Keep(const Key& key, SDL_Surface* pixels, const SDL_Rect& src, Uint32 format);
    SDL_Texture* Scratch(Uint32 format, int w, int h);
    void Draw(SDL_Texture* picture, Alpha alpha, SDL_BlendMode blend, SDL_Color mod,
              const SDL_Rect& part, const SDL_FRect& dst);
    void Evict();

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::unordered_map<Key, Picture, KeyHash> kept_;
    std::size_t keptPixels_ = 0;
    std::uint64_t draws_ = 0;
    std::size_t drawn_ = 0;
    SDL_Texture* scratch_ = nullptr;
    Uint32 scratchFormat_ = 0;
    int scratchW_ = 0, scratchH_ = 0;
    std::vector<std::pair<int, int>> runs_;
};

}  // namespace df::detail
