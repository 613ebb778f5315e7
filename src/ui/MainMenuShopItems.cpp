#include "ui/MainMenuShopItems.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"
#include "ui/NotEnoughCoins.h"
#include "values/DefaultValue.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
bool UnlimitedDarts() {
    return DefaultValue::Instance && DefaultValue::Instance->defaultBulletMax;
}
}  // namespace

void MainMenuShopItems::Reflect(Reflector<MainMenuShopItems>& r) {
    r.Field("livePrice", &MainMenuShopItems::livePrice);
    r.Field("bulletPrice", &MainMenuShopItems::bulletPrice);
    r.Field("boughtSound", &MainMenuShopItems::boughtSound);
    r.Field("boughtSoundVolume", &MainMenuShopItems::boughtSoundVolume);
    r.Field("livePriceTxt", &MainMenuShopItems::livePriceTxt);
    r.Field("bulletPriceTxt", &MainMenuShopItems::bulletPriceTxt);
    r.Field("bulletTxt", &MainMenuShopItems::bulletTxt);
    r.Field("normalBtn", &MainMenuShopItems::normalBtn);
    r.Operation("BuyLive", &MainMenuShopItems::BuyLive);
    r.Operation("BuyBullet", &MainMenuShopItems::BuyBullet);
}

void MainMenuShopItems::Awake() {
    if (const DefaultValue* d = DefaultValue::Instance.get()) {
        livePrice = d->livePrice;
        bulletPrice = d->bulletPrice;
        if (normalBtn) {
            normalBtn->SetActive(!d->defaultBulletMax);
        }
    }
}

void MainMenuShopItems::Start() {
    if (livePriceTxt) {
        livePriceTxt->SetText(std::to_string(livePrice));
    }
    if (bulletPriceTxt) {
        bulletPriceTxt->SetText(std::to_string(bulletPrice));
    }
}

void MainMenuShopItems::Update() {
    if (bulletTxt) {
        bulletTxt->SetText(UnlimitedDarts() ? "MAX"
                                            : "Remain: " + std::to_string(GlobalValue::Bullets()));
    }
}

bool MainMenuShopItems::Pay(int price) {
    const int rest = GlobalValue::SavedCoins() - price;
    if (rest < 0) {
        if (NotEnoughCoins::Instance) {
            NotEnoughCoins::Instance->ShowUp();
        }
        return false;
    }
    GlobalValue::SetSavedCoins(rest);
    return true;
}

void MainMenuShopItems::BuyLive() {
    if (!Pay(livePrice)) {
        return;
    }
    // What is paid for is one life in stock.
    GlobalValue::SetSaveLives(GlobalValue::SaveLives() + kLivesPerPurchase);
    SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

void MainMenuShopItems::BuyBullet() {
    if (!Pay(bulletPrice)) {
        return;
    }
    if (UnlimitedDarts()) {
        Log::Info("No Limit Bullet");
    } else {
        GlobalValue::SetBullets(GlobalValue::Bullets() + 1);
    }
    SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

DF_REGISTER_COMPONENT(MainMenuShopItems);

}  // namespace df
