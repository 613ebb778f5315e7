#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"

namespace df {

// Aseprite "json-array" sheets: "<path>.json" and its PNG, cached by path. Frames may carry
// "pivot": {"x", "y"} (normalised, y from the bottom) and "slice": {"l", "t", "r", "b"};
// "meta" may carry "pixelsPerUnit".
class SpriteAtlas {
  public:
    struct FrameTag {
        std::string name;
        int from = 0;
        int to = 0;
        std::string direction = "forward";
    };
    // nullptr, with "file: place: problem" lines appended, when the sheet is broken.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& path,
                                             std::vector<std::string>& errors);
    static std::shared_ptr<SpriteAtlas> Load(const std::string& path);  // logs the errors
    const Sprite* Find(const std::string& frameName) const;
    const std::vector<Sprite>& frames() const;
    const FrameTag* FindTag(const std::string& name) const;
    const std::vector<FrameTag>& tags() const;
    // The frames of one tag, in order (empty when there is no such tag).
    std::vector<const Sprite*> TagFrames(const std::string& tagName) const;

    // The resolved JSON file and the sheet's image.
    const std::string& path() const { return path_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Forgets every cached sheet, good and broken (tests and content reloads). Sprites handed
    // out before stay valid only while something else holds their atlas.
    static void ClearCache();

  private:
    std::string path_;
    std::shared_ptr<Texture> texture_;
    std::vector<Sprite> frames_;
    std::vector<FrameTag> tags_;
    std::unordered_map<std::string, size_t> byName_;
};

}  // namespace df
