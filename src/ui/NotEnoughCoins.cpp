#include "ui/NotEnoughCoins.h"

#include "platform/core/GameObject.h"

namespace df {

void NotEnoughCoins::Reflect(Reflector<NotEnoughCoins>& r) {
    r.Field("Panel", &NotEnoughCoins::Panel);
    r.Operation("ShowUp", &NotEnoughCoins::ShowUp);
    r.Operation("Close", &NotEnoughCoins::Close);
}

void NotEnoughCoins::Awake() {
    Instance = this;
}

void NotEnoughCoins::Start() {
    Close();
}

void NotEnoughCoins::ShowUp() {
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
