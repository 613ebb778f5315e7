/*
 * Mirrors the pointer entering and leaving the button into one animator flag, and does nothing
 * when no animator is set.
 */
#include "ui/BtnPressFX.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace df {

void BtnPressFX::Reflect(Reflector<BtnPressFX>& r) {
    r.Field("btnAnim", &BtnPressFX::btnAnim);
}

void BtnPressFX::OnPointerEnter(const ui::PointerEventData& /*data*/) {
    if (btnAnim) {
        btnAnim->SetBool(kHolding, true);
    }
}

void BtnPressFX::OnPointerExit(const ui::PointerEventData& /*data*/) {
    if (btnAnim) {
        btnAnim->SetBool(kHolding, false);
    }
}

DF_REGISTER_COMPONENT(BtnPressFX);

}  // namespace df
