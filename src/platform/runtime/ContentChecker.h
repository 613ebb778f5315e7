#pragma once

#include <string>
#include <vector>

namespace df {

// --check-content: loads every scene and template of the content folders, then runs the
// checks the game registered. Problems are "file: place: problem" lines.
class ContentChecker {
  public:
    static std::vector<std::string> Run();
};

}  // namespace df
