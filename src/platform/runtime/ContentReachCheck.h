#pragma once

#include <string>
#include <vector>

namespace df {

// --check-content's look at what the content reaches, read from the JSON files of the content
// roots: a template field the game fills from the level's object pool must name a template
// the pool of some scene preloads, and every component class the game registers must be used
// by some template or scene (a map places templates), or be on the short exempt list.
class ContentReachCheck {
  public:
    static void Run(const std::vector<std::string>& roots, std::vector<std::string>& errors);
};

}  // namespace df
