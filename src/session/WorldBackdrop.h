#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/SpriteRef.h"

namespace df {

// Puts the playing level's world on a backdrop quad of the shared playing scene: one sprite
// per world (Forest, Desert, Lava), and, when given, the camera's sky behind it.
class WorldBackdrop : public Component {
  public:
    std::vector<SpriteRef> sprites;
    std::vector<Color> skies;

    // Level n (1-based) belongs to world (n - 1) / 10; a scene opened on its own (level -1)
    // and any number past the list take the nearest end.
    static int WorldOf(int level, int worlds);

    static void Reflect(Reflector<WorldBackdrop>& r);
    void Awake() override;
};

}  // namespace df
