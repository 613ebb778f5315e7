#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class ParticleSystem;
class SpriteRenderer;

// Keeps an effect's renderers on the sorting layer named after the hero's collision layer, so
// the effect draws with the hero whatever layer the hero is moved to.
class SetLayerFollowPlayer : public Component {
  public:
    std::vector<Ref<SpriteRenderer>> listSpriteRenderer;
    std::vector<Ref<ParticleSystem>> listParticle;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<SetLayerFollowPlayer>& r);
};

}  // namespace df
