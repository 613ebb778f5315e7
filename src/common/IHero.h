#pragma once

#include "platform/core/Vector2.h"

namespace df {

class GameManager;

// The hero as the level session drives it. The session sits below the hero's folder, so it
// reaches the hero through this and the hero enters itself into the session.
class IHero {
  public:
    virtual ~IHero() = default;
    // Makes this hero the session's `Player`.
    virtual void JoinLevel(GameManager& level) = 0;
    virtual void Kill() = 0;
    virtual void RespawnAt(Vector2 point) = 0;
    virtual void GameFinish() = 0;
};

}  // namespace df
