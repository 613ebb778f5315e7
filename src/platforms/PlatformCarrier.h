#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"
#include "platforms/PassengerCarrier.h"

namespace df {

// A platform moved by another piece (a pulley) rather than by a path of its own: each move
// carries its riders and pushes what is in its way, as the moving platforms do.
class PlatformCarrier : public PassengerCarrier {
  public:
    void Start() override;
    void Move(Vector3 velocity);

    static void Reflect(Reflector<PlatformCarrier>& r);
};

}  // namespace df
