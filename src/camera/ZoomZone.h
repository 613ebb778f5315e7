#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// A trigger area that holds the level camera at a set size while the hero is inside.
class ZoomZone : public Component {
  public:
    float orthographicSize = 2.5f;
    bool isZooming = false;

    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    static void Reflect(Reflector<ZoomZone>& r);
};

}  // namespace df
