#pragma once

#include <memory>
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

namespace df {

// A sprite field in scene files: "atlas-path#frame name", e.g. "art/items#coin 0".
struct SpriteRef {
    std::string path;                    // as written
    const Sprite* sprite = nullptr;      // resolved when read; null = none
    std::shared_ptr<SpriteAtlas> atlas;  // keeps the sheet alive
    const Sprite* get() const { return sprite; }
    explicit operator bool() const { return sprite != nullptr; }

    // Resolves "atlas#frame" in code; an empty reference (and the problem in `error`) when the
    // sheet or the frame is missing.
    static SpriteRef Resolve(const std::string& ref, std::string& error);
    // A reference to a sprite already in hand (no path).
    static SpriteRef Of(const Sprite* s) {
        SpriteRef r;
        r.sprite = s;
        return r;
    }
};

template <>
struct FieldTraits<SpriteRef> {
    static bool Read(const nlohmann::json& j, SpriteRef& v, const LoadContext& ctx);
    static void Copy(const SpriteRef& a, SpriteRef& b, const CloneMap&) { b = a; }
};

}  // namespace df
