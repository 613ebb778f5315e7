#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.h"

namespace df {

class GameObject;
class RewardTimer;

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

// What the daily and the stage panels do alike with their day markers, claim button, status
// line and signal.
class RewardPanel {
  public:
    // When first active: opens the panel while a reward waits, a claim more than a day old
    // included. Answers the flag, which is also set before the very first claim, even when
    // the panel stayed closed.
    static bool OpenIfWaiting(RewardTimer& timer, const Ref<GameObject>& panel);
    // The claim button, enabled after the flag, calls `claim` with the stored next index.
    static void WireClaim(const Ref<ui::Button>& button, const RewardTimer& timer, bool flag,
                          std::function<void(int day)> claim);
    // Every frame. Answers true while the countdown runs (a claim waits out its day).
    static bool Refresh(RewardTimer& timer, bool& flag, const std::vector<Ref<ui::Button>>& days,
                        const Ref<ui::Button>& claim, const Ref<ui::Text>& text,
                        const Ref<ui::Image>& signal);
    static void Show(const Ref<ui::Button>& button, bool show);
};

}  // namespace df
