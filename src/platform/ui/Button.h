#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/UIEvent.h"

namespace df::ui {

// A tappable control. Every pointer is followed on its own, so a finger can hold one button
// while another finger holds a second: hold buttons bind onPointerDown and onPointerUp. A
// click is a press and a release on the same button. While not interactable (its own flag or
// an enclosing canvas group) it still catches pointers but answers none, except that a
// pointer already pressing it still gets its release.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
  public:
    bool interactable = true;
    // Tints multiplied into the target graphic's colour.
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic that shows the state; the first graphic on this object when unset. It must
    // be on this object or below it.
    Ref<Graphic> targetGraphic;

    UIEvent onClick;
    UIEvent onPointerDown;
    UIEvent onPointerUp;
    UIEvent onPointerEnter;
    UIEvent onPointerExit;

    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    // A pointer that went down on it has not gone up yet.
    bool isPressed() const { return !pressedBy_.empty(); }
    bool IsHeldBy(int pointerId) const;
    Graphic* graphic() const;
    Color currentTint() const;
    // Runs onClick as a tap would (keyboard shortcuts, tests); nothing when not interactable.
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;

    static void Reflect(Reflector<Button>& r);

  private:
    std::vector<int> pressedBy_;  // pointer ids
};

}  // namespace df::ui
