#pragma once

#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace df {

// Where a controller's clips find their sprites: the atlases in the content folders, or hand
// made sprites in tests. It keeps what it returns alive as long as it lives itself.
class SpriteSource {
  public:
    virtual ~SpriteSource() = default;
    // Frame `frame` of sheet `sheet`; nullptr with `problem` set (and the sheet's own errors
    // appended to `errors`) when there is none.
    virtual const Sprite* Frame(const std::string& sheet, const std::string& frame,
                                std::string& problem, std::vector<std::string>& errors) = 0;
    // The frames of a frame tag in play order, its direction applied; empty with `problem` set
    // when there is no such tag.
    virtual std::vector<const Sprite*> Tag(const std::string& sheet, const std::string& tag,
                                           std::string& problem,
                                           std::vector<std::string>& errors) = 0;
};

}  // namespace df
