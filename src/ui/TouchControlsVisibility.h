#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

namespace ui {
class CanvasGroup;
}  // namespace ui

// Shows or hides the on-screen touch controls (through a canvas group on their root). On a
// desktop they would cover the bottom of the level, so in a window they stay hidden until the
// player touches the screen or clicks one of them, and hide again at the next key or gamepad
// press. Headless runs (tests, replays) show them all the time. Once the level is finished
// they are hidden everywhere, so nothing of them sits over the finish panel.
class TouchControlsVisibility : public Component {
  public:
    // False keeps them shown in a window too.
    bool onDemandInAWindow = true;

    void Awake() override;
    void Update() override;

    // In a window the controls wait for a touch; tests switch this on without one.
    void SetOnDemand(bool onDemand);
    bool onDemand() const { return onDemand_; }
    // Whether the player is meant to see them now.
    bool shown() const;

    static void Reflect(Reflector<TouchControlsVisibility>& r);

  private:
    void ReadThisFramesInput();
    bool HitsControls(float x, float y) const;
    void Apply();

    Ref<ui::CanvasGroup> group_;
    bool onDemand_ = false;
    bool touched_ = false;  // since the last key or pad press
};

}  // namespace df
