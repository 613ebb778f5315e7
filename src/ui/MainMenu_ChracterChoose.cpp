/*
 * Drives one character card, from locked through bought to equipped. Start reads the unlock from
 * the persistent store, Pick either buys or equips, and Unlock takes the coins before DoUnlock
 * records the purchase. The chosen ID is shared by the cards through the store, and Update
 * compares it with this card's own ID, so equipping one card relabels the others without them
 * knowing of each other.
 */
#include "ui/MainMenu_ChracterChoose.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Text.h"
#include "session/CharacterHolder.h"
#include "sound/SoundManager.h"
#include "ui/NotEnoughCoins.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
// Used while no choice is stored: the card with ID 1 then reads "Equipped" if it is unlocked.
constexpr int kAbsentChosenCharacter = 1;

// Appends the ID to a common prefix, so each ID has its own entry and cards with equal IDs would
// share one unlock.
std::string UnlockKey(int characterID) {
    return GlobalValue::Character + std::to_string(characterID);
}
}  // namespace

void MainMenu_ChracterChoose::Reflect(Reflector<MainMenu_ChracterChoose>& r) {
    r.Field("characterID", &MainMenu_ChracterChoose::characterID);
    r.Field("price", &MainMenu_ChracterChoose::price);
    r.Field("CharacterPrefab", &MainMenu_ChracterChoose::CharacterPrefab);
    r.Field("unlockDefault", &MainMenu_ChracterChoose::unlockDefault);
    r.Field("UnlockButton", &MainMenu_ChracterChoose::UnlockButton);
    r.Field("pricetxt", &MainMenu_ChracterChoose::pricetxt);
    r.Field("state", &MainMenu_ChracterChoose::state);
    r.Operation("Pick", &MainMenu_ChracterChoose::Pick);
    r.Operation("Unlock", &MainMenu_ChracterChoose::Unlock);
    r.Operation("DoUnlock", &MainMenu_ChracterChoose::DoUnlock);
}

void MainMenu_ChracterChoose::Start() {
    soundManager = Engine::Current().FindObjectOfType<SoundManager>();
    isUnlock = unlockDefault || PersistentStore::Instance().GetInt(UnlockKey(characterID), 0) == 1;
    if (UnlockButton) {
        UnlockButton->SetActive(!isUnlock);
    }
    if (pricetxt) {
        pricetxt->SetText(std::to_string(price));
    }
}

void MainMenu_ChracterChoose::Update() {
    // A locked card leaves its state text untouched.
    if (!isUnlock || !state) {
        return;
    }
    const int chosen =
        PersistentStore::Instance().GetInt(GlobalValue::ChoosenCharacterID, kAbsentChosenCharacter);
    state->SetText(chosen == characterID ? "Equipped" : "Equip");
}

void MainMenu_ChracterChoose::Pick() {
    SoundManager::Click();
    // A press on a locked card only tries to buy it; equipping takes a second press.
    if (!isUnlock) {
        Unlock();
        return;
    }
    PersistentStore& store = PersistentStore::Instance();
    store.SetInt(GlobalValue::ChoosenCharacterID, characterID);
    // The instance ID is stored only when there is a prefab, while the holder below receives the
    // reference even if it is empty.
    if (CharacterPrefab) {
        store.SetInt(GlobalValue::ChoosenCharacterInstanceID, CharacterPrefab->GetInstanceID());
    }
    if (CharacterHolder::Instance) {
        CharacterHolder::Instance->CharacterPicked = CharacterPrefab;
    }
}

void MainMenu_ChracterChoose::Unlock() {
    const int coins = GlobalValue::SavedCoins();
    // Having exactly the price is enough and leaves 0 coins.
    if (coins < price) {
        // Said, not silent: the card gives the shop's own refusal.
        if (SoundManager::Instance) {
            SoundManager::PlaySfx(SoundManager::Instance->soundNotEnoughCoin);
        }
        if (NotEnoughCoins::Instance) {
            NotEnoughCoins::Instance->ShowUp();
        }
        return;
    }
    GlobalValue::SetSavedCoins(coins - price);
    DoUnlock();
}

// Charges nothing itself; Unlock has already taken the coins. The stored 1 is what Start looks for
// next time, and isUnlock makes the change count at once.
void MainMenu_ChracterChoose::DoUnlock() {
    PersistentStore::Instance().SetInt(UnlockKey(characterID), 1);
    isUnlock = true;
    if (UnlockButton) {
        UnlockButton->SetActive(false);
    }
    if (SoundManager::Instance) {
        SoundManager::PlaySfx(SoundManager::Instance->soundPurchased);
    }
}

DF_REGISTER_COMPONENT(MainMenu_ChracterChoose);

}  // namespace df
