#include "session/FloatingTextManager.h"

#include "common/ILevelMenus.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "session/FloatingText.h"

namespace df {

void FloatingTextManager::Reflect(Reflector<FloatingTextManager>& r) {
    r.Field("FloatingText", &FloatingTextManager::FloatingText);
}

void FloatingTextManager::ShowText(const FloatingTextParameter& para, Vector2 ownerPosition) {
    if (!FloatingText) {
        Log::Error("Need place FloatingText to GameManage object");
        return;
    }
    // Cloned until the object pool hands these out.
    Transform* parent = ILevelMenus::current ? ILevelMenus::current->PanelRoot() : nullptr;
    GameObject* copy = Engine::Current().Instantiate(*FloatingText, parent, false);
    copy->SetActive(false);
    const Vector2 p = ownerPosition + para.localTextOffset;
    if (auto* text = copy->GetComponent<df::FloatingText>()) {
        text->SetText(para.message, para.textColor, p);
        text->Update();
    }
    copy->SetActive(true);
}

DF_REGISTER_COMPONENT(FloatingTextManager);

}  // namespace df
