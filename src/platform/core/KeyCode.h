#pragma once

#include <string>

namespace df {

// A key, named as SDL spells it ("Left", "Space", "A", "Left Ctrl"). Input resolves names.
struct KeyCode {
    std::string name;
    bool operator==(const KeyCode&) const = default;
    bool empty() const { return name.empty(); }
};

}  // namespace df
