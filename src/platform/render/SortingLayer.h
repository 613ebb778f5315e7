#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace df {

// The sorting layers, back to front. Renderers name theirs; an unknown name sorts as "Default".
class SortingLayer {
  public:
    static const std::vector<std::string>& Names();
    static int IndexOf(std::string_view name);
    static int DefaultIndex();
};

}  // namespace df
