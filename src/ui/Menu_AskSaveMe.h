#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

// The save-me panel: a life in stock saves at once; otherwise the game stops and the player
// has a few seconds to pay with coins or a video before the game is over.
class Menu_AskSaveMe : public Component {
  public:
    Ref<ui::Text> timerTxt;
    Ref<ui::Image> timerImage;
    float timer = 3;
    float timerCountDown = 0;
    Ref<ui::Button> btnSaveByCoin;
    Ref<ui::Button> btnWatchVideoAd;
    float timeStep = 0.02f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void SaveByCoin();
    void WatchVideoAd();
    bool isCounting() const { return counting_; }

    static void Reflect(Reflector<Menu_AskSaveMe>& r);

  private:
    void Continue();
    void Tick();
    void OnVideoResult(bool isSuccess, int rewarded);

    bool counting_ = false;
    int resultId_ = 0;
};

}  // namespace df
