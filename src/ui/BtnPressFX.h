/*
 * Declares a component that receives pointer enter and exit events and passes them on to an
 * animator.
 */
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"

namespace df {

class Animator;

// A button's pressed look while a finger is on it.
class BtnPressFX : public Component,
                   public ui::IPointerEnterHandler,
                   public ui::IPointerExitHandler {
  public:
    // Must match the name of the bool parameter in the animator's controller, since it is looked
    // up by this text.
    static constexpr const char* kHolding = "holding";

    Ref<Animator> btnAnim;

    void OnPointerEnter(const ui::PointerEventData& data) override;
    void OnPointerExit(const ui::PointerEventData& data) override;

    static void Reflect(Reflector<BtnPressFX>& r);
};

}  // namespace df
