/*
 * Shows a message by taking a copy of the FloatingText object from the pool, or making one,
 * filling it while it is inactive and then switching it on. Start preloads the pool when the
 * object is set.
 */
#include "session/FloatingTextManager.h"

#include "common/ILevelMenus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "pool/SpawnSystemHelper.h"
#include "session/FloatingText.h"

namespace df {

void FloatingTextManager::Reflect(Reflector<FloatingTextManager>& r) {
    r.Field("FloatingText", &FloatingTextManager::FloatingText);
}

void FloatingTextManager::Start() {
    if (FloatingText) {
        SpawnSystemHelper::PreloadObject(FloatingText.get(), kPoolSize);
    }
}

void FloatingTextManager::ShowText(const FloatingTextParameter& para, Vector2 ownerPosition) {
    if (!FloatingText) {
        Log::Error("Need place FloatingText to GameManage object");
        return;
    }
    // Without level menus the copy gets no parent.
    Transform* parent = ILevelMenus::current ? ILevelMenus::current->PanelRoot() : nullptr;
    GameObject* copy = SpawnSystemHelper::GetNextObject(FloatingText.get(), false);
    if (copy) {
        // A reused copy may still be showing an old message; switching it off here makes the
        // activation below a real one.
        copy->SetActive(false);
        copy->transform().SetParent(parent, false);
    } else {
        // A scene without the level's pool (a test scene, a menu) still shows its message.
        copy = Engine::Current().Instantiate(*FloatingText, parent, false);
        copy->SetActive(false);
    }
    const Vector2 p = ownerPosition + para.localTextOffset;
    // The df:: is needed because the member FloatingText hides the class of the same name here.
    if (auto* text = copy->GetComponent<df::FloatingText>()) {
        text->SetText(para.message, para.textColor, p);
    }
    // Comes last, so that OnEnable already finds the new colour and position.
    copy->SetActive(true);
}

DF_REGISTER_COMPONENT(FloatingTextManager);

}  // namespace df
