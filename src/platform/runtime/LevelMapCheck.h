#pragma once

#include <string>
#include <vector>

namespace df {

// Loads one level map as the game will and adds what the placer cannot see on its own: a
// level needs exactly one start point, or the hero has nowhere (or two places) to appear.
class LevelMapCheck {
  public:
    static constexpr const char* kStartPointTag = "StartPoint";

    // Appends "file: place: problem" lines for `file` (a Tiled map, JSON or XML).
    static void Run(const std::string& file, std::vector<std::string>& errors);
};

}  // namespace df
