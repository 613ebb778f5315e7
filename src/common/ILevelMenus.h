#pragma once

#include "platform/core/Ref.h"

namespace df {

class Transform;

// The in-level menus as the session and the level pieces below them drive them. The menus'
// folder sits above every game folder; the menus enter themselves as `current` when they
// wake.
class ILevelMenus {
  public:
    static inline Ref<ILevelMenus> current;

    virtual ~ILevelMenus() = default;
    virtual void Pause() = 0;
    virtual void RestartGame() = 0;
    virtual void TurnController(bool turnOn) = 0;
    virtual void TurnGUI(bool turnOn) = 0;
    virtual void OpenSaveMe(bool open) = 0;
    virtual void GameOver() = 0;
    virtual void Gamefinish() = 0;
    // Continues bought with coins or videos in this level.
    virtual int PaidContinues() const = 0;
    // Where floating texts are shown.
    virtual Transform* PanelRoot() = 0;
};

}  // namespace df
