#include "ui/ResetData.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PersistentStore.h"
#include "session/CharacterHolder.h"
#include "sound/SoundManager.h"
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
    PersistentStore::Instance().DeleteAll();
    ReloadActiveScene();
    SoundManager::Click();
}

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
