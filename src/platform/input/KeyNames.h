#pragma once

#include <string>
#include <string_view>

namespace df {

// Key names as SDL spells them ("Left", "Space", "A", "Left Ctrl", "Return"). Names are
// matched without regard to case; every key has one canonical spelling.
class KeyNames {
  public:
    // Keys are numbered by their physical position, so a binding stays put whatever the layout.
    static constexpr int kCount = 512;

    // The key's number, or -1 when no key has that name.
    static int Index(std::string_view name);
    // The canonical spelling of key `index` (empty when out of range).
    static std::string Name(int index);
    // The canonical spelling of a name, or empty when no key has that name.
    static std::string Canonical(std::string_view name);
};

}  // namespace df
