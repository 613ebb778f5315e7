/*
 * Pays the treasure once per save and shows a message that depends on whether it was already
 * taken.
 */
#include "ui/StoryEndGameController.h"

#include "platform/core/SceneManager.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Text.h"
#include "ui/CaptionWrap.h"
#include "values/GlobalValue.h"

namespace df {

void StoryEndGameController::Reflect(Reflector<StoryEndGameController>& r) {
    r.Field("UserMessage", &StoryEndGameController::UserMessage);
    r.Operation("HomeScene", &StoryEndGameController::HomeScene);
}

void StoryEndGameController::Start() {
    PersistentStore& store = PersistentStore::Instance();
    std::string message;
    // A missing key reads as kNotGot, so a fresh save qualifies.
    if (store.GetString(kRewardKey, kNotGot) == kNotGot) {
        // Marked and flushed before the coins are added, so stopping in between cannot lead to a
        // second payment.
        store.SetString(kRewardKey, kGot);
        store.Flush();
        GlobalValue::AddSavedCoins(kTreasureCoins);
        // The amount is written out in the text, so a change to kTreasureCoins needs a change here
        // too.
        message = "Wow, you have found the treasure. You get 100000 coins.";
    } else {
        message = "Wow, you've already got the treasure. Thank you so much for coming back";
    }
    if (UserMessage) {
        UserMessage->SetText(CaptionWrap::Fit(*UserMessage, message));
    }
}

void StoryEndGameController::HomeScene() {
    SceneManager::LoadSceneAsync("MainMenu");
}

DF_REGISTER_COMPONENT(StoryEndGameController);

}  // namespace df
