#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

namespace df::test {

// Adds a folder to the content folders while it lives, so scene text written by a test may
// name the files it made there (content may only name files inside the content folders).
class ContentRoot {
  public:
    explicit ContentRoot(const std::filesystem::path& folder) : before_(Resources::Roots()) {
        std::vector<std::string> roots = before_;
        roots.push_back(folder.string());
        Resources::SetRoots(std::move(roots));
    }
    ~ContentRoot() { Resources::SetRoots(before_); }
    ContentRoot(const ContentRoot&) = delete;
    ContentRoot& operator=(const ContentRoot&) = delete;

  private:
    std::vector<std::string> before_;
};

}  // namespace df::test
