#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/services/AdBehaviour.h"

namespace df {

class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui

// The placeholder ad's panel: a full-screen canvas over everything (it takes every tap) with
// a title, the ad unit, a countdown and a close or skip button. It survives scene switches
// and goes when the ad closes.
class AdScreen {
  public:
    static constexpr int kSortOrder = 30000;

    AdScreen(AdFormat format, const std::string& adUnitId);
    ~AdScreen();
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    void SetSecondsLeft(float seconds);

    GameObject* root() const { return root_.get(); }
    ui::Button* closeButton() const { return close_.get(); }
    const std::string& countdownText() const;

  private:
    AdFormat format_;
    Ref<GameObject> root_;
    Ref<ui::Text> countdown_;
    Ref<ui::Button> close_;
};

}  // namespace df
