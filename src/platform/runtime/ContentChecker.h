#pragma once

#include <string>
#include <vector>

namespace df {

// --check-content: loads every scene, template, level map, animator controller and sprite
// atlas of the content folders, then runs the checks the game registered. Problems are
// "file: place: problem" lines, each said once.
class ContentChecker {
  public:
    static std::vector<std::string> Run();
};

}  // namespace df
