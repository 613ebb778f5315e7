/*
 * Drives a reward panel's widgets from a RewardTimer and keeps no state of its own. The owner
 * calls OpenIfWaiting first, hands the flag it answers to WireClaim, then passes the same flag to
 * Refresh every frame. While the flag is set the claim button works; once the owner clears it
 * after a claim, Refresh shows the countdown until the timer reports the reward due, and sets the
 * flag again.
 */
#include "ui/rewards/RewardPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/rewards/RewardTimer.h"

namespace df {
namespace {

void EnableOnlyDay(const std::vector<Ref<ui::Button>>& days, int index) {
    // A missing marker is skipped but keeps its place, so the index still means the same day.
    for (size_t i = 0; i < days.size(); ++i) {
        if (days[i]) {
            days[i]->SetInteractable(static_cast<int>(i) == index);
        }
    }
}

void ShowSignal(const Ref<ui::Image>& signal, bool show) {
    if (signal) {
        signal->gameObject()->SetActive(show);
    }
}

void SetStatus(const Ref<ui::Text>& text, const std::string& status) {
    if (text) {
        text->SetText(status);
    }
}

}  // namespace

bool RewardPanel::OpenIfWaiting(RewardTimer& timer, const Ref<GameObject>& panel) {
    // The store says "waiting" only once a frame has counted the day down; a day that passed
    // while the game was closed counts too.
    if (!timer.StoredAvailable() && timer.HasClaimTime()) {
        bool due = false;
        timer.Countdown(due);
    }
    // Read again because Countdown stores the reward as available when it falls due.
    bool flag = timer.StoredAvailable();
    if (flag) {
        GameObject::SetActive(panel, true);
    }
    if (!timer.HasClaimTime()) {
        flag = true;
    }
    return flag;
}

void RewardPanel::WireClaim(const Ref<ui::Button>& button, const RewardTimer& timer, bool flag,
                            std::function<void(int day)> claim) {
    if (!button) {
        return;
    }
    button->SetInteractable(flag);
    // The index is read at the click, not at the wiring, so the timer must outlive this listener.
    button->onClick.AddListener([&timer, claim] { claim(timer.NextIndex()); });
}

bool RewardPanel::Refresh(RewardTimer& timer, bool& flag, const std::vector<Ref<ui::Button>>& days,
                          const Ref<ui::Button>& claim, const Ref<ui::Text>& text,
                          const Ref<ui::Image>& signal) {
    if (flag) {
        ShowSignal(signal, true);
        EnableOnlyDay(days, timer.NextIndex());
        if (claim) {
            claim->SetInteractable(true);
        }
        SetStatus(text, RewardTimer::kAvailableText);
        return false;
    }
    if (!timer.HasClaimTime()) {
        return false;
    }
    ShowSignal(signal, false);
    EnableOnlyDay(days, timer.NextIndex());
    bool due = false;
    SetStatus(text, timer.Countdown(due));
    // The flag takes effect on the next call; this frame still counts as waiting.
    if (due) {
        flag = true;
    }
    return true;
}

void RewardPanel::Show(const Ref<ui::Button>& button, bool show) {
    if (button) {
        button->gameObject()->SetActive(show);
    }
}

}  // namespace df
