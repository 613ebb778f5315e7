#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/SpriteRef.h"

namespace df {

// Placed in a level map to dress the level scene's camera in its world's sky and backdrop
// layers; the scene itself carries the first world's, so only other worlds need one.
class WorldBackdrop : public Component {
  public:
    SpriteRef farSprite;
    SpriteRef midSprite;
    Color skyColor{0.55f, 0.78f, 0.94f, 1};
    std::string farLayerName = "Backdrop Far";
    std::string midLayerName = "Backdrop Mid";

    void Start() override;

    static void Reflect(Reflector<WorldBackdrop>& r);
};

}  // namespace df
