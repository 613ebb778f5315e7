#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

namespace ui {
class Text;
}  // namespace ui

// The shop of lives and darts, priced by the starting values.
class MainMenuShopItems : public Component {
  public:
    static constexpr int kLivesPerPurchase = 1;

    int livePrice = 0;
    int bulletPrice = 0;
    AudioClipPtr boughtSound;
    float boughtSoundVolume = 0.5f;
    Ref<ui::Text> livePriceTxt;
    Ref<ui::Text> bulletPriceTxt;
    Ref<ui::Text> bulletTxt;
    Ref<GameObject> normalBtn;

    void Awake() override;
    void Start() override;
    void Update() override;

    void BuyLive();
    void BuyBullet();

    static void Reflect(Reflector<MainMenuShopItems>& r);

  private:
    // Takes `price` coins, or opens the not-enough panel and answers false.
    bool Pay(int price);
};

}  // namespace df
