#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

namespace ui {
class Text;
}  // namespace ui

enum class ITEM_TYPE { none, watchVideo, buyLive };

// One item of the item shop: coins for a watched video, or lives for coins.
class ShopItemUI : public Component {
  public:
    static constexpr int kMaxLives = 100;

    ITEM_TYPE itemType = ITEM_TYPE::none;
    int rewarded = 100;
    float price = 100;
    Ref<GameObject> watchVideocontainer;
    AudioClipPtr soundRewarded;
    Ref<ui::Text> priceTxt;
    Ref<ui::Text> rewardedTxt;
    Ref<ui::Text> rewardTimeCountDownTxt;

    void Update() override;
    void OnDestroy() override;

    void Buy();

    // "2:05" for 125.4 seconds: whole minutes, then two-digit whole seconds.
    static std::string WaitLabel(float seconds);

    static void Reflect(Reflector<ShopItemUI>& r);

  private:
    void UpdateLabels();
    // What a watched video pays: the advertising manager's reward, which the result carries.
    int VideoPays() const;
    void OnVideoResult(bool isSuccess, int amount);

    int resultId_ = 0;
};

}  // namespace df

DF_ENUM_NAMES(df::ITEM_TYPE, none, watchVideo, buyLive);
