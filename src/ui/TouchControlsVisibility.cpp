#include "ui/TouchControlsVisibility.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"
#include "session/GameManager.h"

namespace df {
namespace {
constexpr int kTouchControlsMouse = 0;

bool TouchControlsLevelFinished() {
    return GameManager::Instance && GameManager::Instance->State() == GameState::Finish;
}
}  // namespace

void TouchControlsVisibility::Reflect(Reflector<TouchControlsVisibility>& r) {
    r.Field("onDemandInAWindow", &TouchControlsVisibility::onDemandInAWindow);
}

void TouchControlsVisibility::Awake() {
    group_ = GetComponent<ui::CanvasGroup>();
    if (!group_) {
        group_ = gameObject()->AddComponent<ui::CanvasGroup>();
    }
    // Only a window reads real devices; scripted and injected input keep today's controls.
    const InputSystem* input = InputSystem::Get();
    onDemand_ = onDemandInAWindow && input && input->readsSdl();
    Apply();
}

void TouchControlsVisibility::SetOnDemand(bool onDemand) {
    onDemand_ = onDemand;
    touched_ = false;
    Apply();
}

bool TouchControlsVisibility::shown() const {
    return !TouchControlsLevelFinished() && (!onDemand_ || touched_);
}

void TouchControlsVisibility::Update() {
    if (onDemand_) {
        ReadThisFramesInput();
    }
    Apply();
}

// The last change of the frame decides: a finger anywhere or a click on a control shows them,
// a key (the pads hold keys too) hides them.
void TouchControlsVisibility::ReadThisFramesInput() {
    const InputSystem* input = InputSystem::Get();
    if (!input || input->eventsFrame() != Engine::Current().frameCount()) {
        return;
    }
    for (const InputEvent& e : input->frameEvents()) {
        if (e.kind == InputEvent::Kind::Press) {
            touched_ = false;
        } else if (e.kind == InputEvent::Kind::PointerDown &&
                   (e.pointerId != kTouchControlsMouse ||
                    HitsControls(e.position.x, e.position.y))) {
            touched_ = true;
        }
    }
}

bool TouchControlsVisibility::HitsControls(float x, float y) const {
    ui::UISystem* ui = ui::UISystem::Get();
    const GameObject* hit = ui ? ui->Raycast({x, y}) : nullptr;
    return hit && hit->transform().IsChildOf(&gameObject()->transform());
}

void TouchControlsVisibility::Apply() {
    if (!group_) {
        return;
    }
    group_->alpha = shown() ? 1.0f : 0.0f;
    // Hidden but waiting for a click, they still take it; over the finish panel they never do.
    group_->blocksRaycasts = !TouchControlsLevelFinished();
}

DF_REGISTER_COMPONENT(TouchControlsVisibility);

}  // namespace df
