#pragma once

#include <string_view>
#include <vector>

#include "platform/core/KeyCode.h"
#include "platform/core/Vector2.h"
#include "platform/input/PointerState.h"

namespace df {

// Game code's view of this frame's input (the current engine's input system). Without one,
// nothing is held.
class Input {
  public:
    // Held now / went down this frame / went up this frame. An empty key code (an unbound
    // key) is never held.
    static bool GetKey(const KeyCode& key) { return GetKey(key.name); }
    static bool GetKeyDown(const KeyCode& key) { return GetKeyDown(key.name); }
    static bool GetKeyUp(const KeyCode& key) { return GetKeyUp(key.name); }
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);
    // Any key, pad button, mouse button or finger held.
    static bool anyKey();
    // Pointers held now or released this frame (mouse = 0, fingers = 1..n), canvas units.
    static const std::vector<PointerState>& GetPointers();
    // Where the mouse last was, canvas units.
    static Vector2 mousePosition();
};

}  // namespace df
