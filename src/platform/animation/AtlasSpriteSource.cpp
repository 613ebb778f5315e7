/*
 * Finds single frames or whole tags in sprite sheets that are loaded on first use. Frame and Tag
 * both go through Sheet, which caches successes and failures alike, then look the name up in the
 * atlas. A failed lookup sets `problem` every time, while a sheet's own load errors are appended
 * only by the request that loaded it.
 */
#include "platform/animation/AtlasSpriteSource.h"

#include <algorithm>

#include "platform/core/Resources.h"

namespace df {

const SpriteAtlas* AtlasSpriteSource::Sheet(const std::string& sheet, std::string& problem,
                                            std::vector<std::string>& errors) {
    // The entry is made before loading, so a sheet that fails stays null and is not tried again. A
    // path outside the content folders also gets a null entry, without a load.
    auto [it, inserted] = sheets_.try_emplace(sheet);
    if (inserted && Resources::IsContentPath(sheet)) {
        it->second = SpriteAtlas::Load(sheet, errors);  // its errors are reported once
    }
    if (!it->second) {
        problem = Resources::IsContentPath(sheet)
                      ? "sprite sheet \"" + sheet + "\" could not be loaded"
                      : "sprite sheet " + Resources::OutsideMessage(sheet);
    }
    return it->second.get();
}

const Sprite* AtlasSpriteSource::Frame(const std::string& sheet, const std::string& frame,
                                       std::string& problem, std::vector<std::string>& errors) {
    const SpriteAtlas* atlas = Sheet(sheet, problem, errors);
    if (!atlas) {
        return nullptr;
    }
    const Sprite* s = atlas->Find(frame);
    if (!s) {
        problem = "sprite sheet \"" + sheet + "\" has no frame \"" + frame + "\"";
    }
    return s;
}

std::vector<const Sprite*> AtlasSpriteSource::Tag(const std::string& sheet, const std::string& tag,
                                                  std::string& problem,
                                                  std::vector<std::string>& errors) {
    const SpriteAtlas* atlas = Sheet(sheet, problem, errors);
    if (!atlas) {
        return {};
    }
    const SpriteAtlas::FrameTag* info = atlas->FindTag(tag);
    std::vector<const Sprite*> frames = atlas->TagFrames(tag);
    if (!info || frames.empty()) {
        problem = "sprite sheet \"" + sheet + "\" has no frame tag \"" + tag + "\"";
        return {};
    }
    // Aseprite's directions; ping-pong does not repeat the turning frames.
    const std::string& direction = info->direction;
    // Reversing comes first so that the ping-pong step below mirrors the order already turned
    // round.
    if (direction == "reverse" || direction == "pingpong_reverse") {
        std::reverse(frames.begin(), frames.end());
    }
    if ((direction == "pingpong" || direction == "pingpong_reverse") && frames.size() > 2) {
        // Leaves out both ends: A B C D gains C B and loops as A B C D C B. A single frame would
        // make this range run backwards, hence the size check. The copy is needed because
        // inserting a vector's own elements into itself is not allowed.
        const std::vector<const Sprite*> back(frames.rbegin() + 1, frames.rend() - 1);
        frames.insert(frames.end(), back.begin(), back.end());
    }
    return frames;
}

}  // namespace df
