#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

namespace ui {
class Text;
}  // namespace ui

// The ending: the treasure pays once per installation, then the way home.
class StoryEndGameController : public Component {
  public:
    static inline const std::string kRewardKey = "TreasureStoryReward";
    static inline const std::string kNotGot = "NOTGET";
    static inline const std::string kGot = "GET";
    static constexpr int kTreasureCoins = 100000;

    Ref<ui::Text> UserMessage;

    void Start() override;

    void HomeScene();

    static void Reflect(Reflector<StoryEndGameController>& r);
};

}  // namespace df
