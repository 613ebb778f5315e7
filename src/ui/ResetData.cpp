/*
 * Wipes or unlocks the saved progress and reloads the current scene so that it starts again from
 * the changed store. AskReset and CancelReset only open and close the confirmation box; Reset does
 * the wiping without asking again. The player's options survive because Reset copies them out,
 * clears the store and writes them back.
 */
#include "ui/ResetData.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PersistentStore.h"
#include "session/CharacterHolder.h"
#include "sound/SoundManager.h"
#include "values/GameOptions.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
constexpr int kUnlockedLevels = 9999;
}  // namespace

void ResetData::Reflect(Reflector<ResetData>& r) {
    r.Field("confirmPanel", &ResetData::confirmPanel);
    r.Operation("AskReset", &ResetData::AskReset);
    r.Operation("CancelReset", &ResetData::CancelReset);
    r.Operation("Reset", &ResetData::Reset);
    r.Operation("UnlockAll", &ResetData::UnlockAll);
}

void ResetData::Start() {
    soundManager = SoundManager::Instance;
    if (CharacterHolder::Instance) {
        CharacterHolder::Instance->GetPickedCharacter();
    }
    GameObject::SetActive(confirmPanel, false);
}

void ResetData::AskReset() {
    SoundManager::Click();
    GameObject::SetActive(confirmPanel, true);
}

void ResetData::CancelReset() {
    SoundManager::Click();
    GameObject::SetActive(confirmPanel, false);
}

void ResetData::Reset() {
    // Progress goes; the player's options (keys, display, assists) stay.
    PersistentStore& store = PersistentStore::Instance();
    // A marker passed as GetString's fallback: getting it back means the key holds no text, so the
    // value is read as a number instead.
    const std::string notText = "\x01";
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, int>> numbers;
    for (const std::string& key : GameOptions::StoreKeys()) {
        // Skipping unset keys keeps them unset; otherwise they would be written back as 0.
        if (!store.HasKey(key)) {
            continue;
        }
        if (std::string t = store.GetString(key, notText); t != notText) {
            texts.emplace_back(key, std::move(t));
        } else {
            numbers.emplace_back(key, store.GetInt(key, 0));
        }
    }
    // Every option must have been copied by now, as this removes them along with the progress.
    store.DeleteAll();
    for (auto& [key, value] : texts) {
        store.SetString(key, value);
    }
    for (const auto& [key, value] : numbers) {
        store.SetInt(key, value);
    }
    ReloadActiveScene();
    SoundManager::Click();
}

// Worlds and levels are stored separately, so both values have to be raised.
void ResetData::UnlockAll() {
    PersistentStore::Instance().SetInt(GlobalValue::WorldReached, GlobalValue::kUnlimited);
    GlobalValue::SetLevelHighest(kUnlockedLevels);
    ReloadActiveScene();
    SoundManager::Click();
}

void ResetData::ReloadActiveScene() {
    SceneManager::LoadSceneAsync(SceneManager::GetActiveScene().buildIndex);
}

DF_REGISTER_COMPONENT(ResetData);

}  // namespace df
