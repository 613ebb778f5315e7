#pragma once

#include <functional>

namespace df {

class Collider2D;
class Collision2D;

// Delivers contact events to every component of the receiving collider's object, disabled ones
// included, in component order. Callbacks may deactivate or destroy anything, so it walks a
// snapshot and stops as soon as `stillValid` says the contact is gone.
class ContactMessenger {
  public:
    enum class TriggerEvent { Enter, Stay, Exit };
    using StillValid = std::function<bool()>;

    static void SendTrigger(TriggerEvent event, Collider2D& receiver, Collider2D& other,
                            const StillValid& stillValid);
    static void SendCollision(Collider2D& receiver, const Collision2D& collision,
                              const StillValid& stillValid);
};

}  // namespace df
