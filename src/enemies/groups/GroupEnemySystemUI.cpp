/*
 * Shows and hides two banner objects, and publishes itself through Instance and
 * IWarningBanner::current so that other code can reach it. Start sets both references and leaves
 * both banners hidden. ShowClean needs no matching call to end it, because it schedules DisableCo
 * itself.
 */
#include "enemies/groups/GroupEnemySystemUI.h"

#include "platform/core/GameObject.h"

namespace df {

void GroupEnemySystemUI::Reflect(Reflector<GroupEnemySystemUI>& r) {
    r.Field("warning", &GroupEnemySystemUI::warning);
    r.Field("clean", &GroupEnemySystemUI::clean);
    r.Operation("ShowWarning", &GroupEnemySystemUI::ShowWarning);
    r.Operation("ShowClean", &GroupEnemySystemUI::ShowClean);
    r.Operation("DisableCo", &GroupEnemySystemUI::DisableCo);
}

void GroupEnemySystemUI::Start() {
    Instance = this;
    IWarningBanner::current = this;
    DisableCo();
}

// Clears a reference only while it still names this overlay, so a newer one that has registered
// stays reachable.
void GroupEnemySystemUI::OnDestroy() {
    if (Instance.get() == this) {
        Instance.Reset();
    }
    if (IWarningBanner::current.get() == this) {
        IWarningBanner::current.Reset();
    }
}

void GroupEnemySystemUI::ShowWarning(bool show) {
    GameObject::SetActive(warning, show);
}

void GroupEnemySystemUI::ShowClean() {
    GameObject::SetActive(clean, true);
    Invoke("DisableCo", &GroupEnemySystemUI::DisableCo, kCleanShowTime);
}

void GroupEnemySystemUI::DisableCo() {
    GameObject::SetActive(warning, false);
    GameObject::SetActive(clean, false);
}

DF_REGISTER_COMPONENT(GroupEnemySystemUI);

}  // namespace df
