/*
 * Shows one shared panel with either of two messages, and hides it again on Close.
 */
#include "ui/NotEnoughCoins.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace df {

void NotEnoughCoins::Reflect(Reflector<NotEnoughCoins>& r) {
    r.Field("Panel", &NotEnoughCoins::Panel);
    r.Field("message", &NotEnoughCoins::message);
    r.Field("notEnoughMessage", &NotEnoughCoins::notEnoughMessage);
    r.Field("stockFullMessage", &NotEnoughCoins::stockFullMessage);
    r.Operation("ShowUp", &NotEnoughCoins::ShowUp);
    r.Operation("Close", &NotEnoughCoins::Close);
}

// Publishes the panel for callers elsewhere; Instance must not be used before this has run.
void NotEnoughCoins::Awake() {
    Instance = this;
}

void NotEnoughCoins::Start() {
    Close();
}

void NotEnoughCoins::ShowUp() {
    // The text is replaced on every showing, since the other message may still be there from last
    // time.
    if (message) {
        message->SetText(notEnoughMessage);
    }
    if (Panel) {
        Panel->SetActive(true);
    }
}

// Not registered as an operation in Reflect, unlike ShowUp, so it is called from code.
void NotEnoughCoins::ShowStockFull() {
    if (message) {
        message->SetText(stockFullMessage);
    }
    if (Panel) {
        Panel->SetActive(true);
    }
}

void NotEnoughCoins::Close() {
    if (Panel) {
        Panel->SetActive(false);
    }
}

DF_REGISTER_COMPONENT(NotEnoughCoins);

}  // namespace df
