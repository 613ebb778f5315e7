/*
 * Sells lives and darts for saved coins. Awake takes the prices from DefaultValue, Start writes
 * them to the labels, and Update keeps the dart count current. Both purchases go through Pay,
 * which takes the coins or refuses, and stock is added only after it answers true. Coins, lives
 * and darts live in GlobalValue, so this component holds no balance of its own.
 */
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
    // Overrides the prices set through the fields; without a DefaultValue those stay in force. It
    // has to happen before Start, which prints the prices once. The button is hidden when darts
    // are unlimited.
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

// The balance is written only on success: 100 coins at price 30 leave 70, 30 leave exactly 0 and
// still pass, while 20 would give -10 and are refused untouched.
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
    GlobalValue::AddSaveLives(kLivesPerPurchase);
    SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

void MainMenuShopItems::BuyBullet() {
    // A full pouch (or unlimited darts) would take the coins and add nothing: refuse first.
    if (UnlimitedDarts() || GlobalValue::Bullets() >= GlobalValue::normalBulletLimited) {
        Log::Info(UnlimitedDarts() ? "No Limit Bullet" : "The dart stock is full");
        if (SoundManager::Instance) {
            SoundManager::PlaySfx(SoundManager::Instance->soundNotEnoughCoin);
        }
        if (NotEnoughCoins::Instance) {
            NotEnoughCoins::Instance->ShowStockFull();
        }
        return;
    }
    // Comes after the stock check, so a refusal for a full pouch never costs coins.
    if (!Pay(bulletPrice)) {
        return;
    }
    // One payment adds one dart, and the check above has already ensured the count is below
    // normalBulletLimited.
    GlobalValue::SetBullets(GlobalValue::SaturatingAdd(GlobalValue::Bullets(), 1));
    SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

DF_REGISTER_COMPONENT(MainMenuShopItems);

}  // namespace df
