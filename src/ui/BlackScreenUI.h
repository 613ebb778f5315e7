#pragma once

#include "common/IScreenFade.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui

// A full-screen overlay that fades in and out over game time: scene exits, boss deaths,
// dialogs that end a level, story comics.
class BlackScreenUI : public Component, public IScreenFade {
  public:
    static inline Ref<BlackScreenUI> instance;

    Ref<ui::CanvasGroup> canvas;
    Ref<ui::Image> image;

    void Awake() override;

    void Show(float timer, Color color) override;
    void Show(float timer) override;
    void Hide(float timer) override;
    float alpha() const;

    static void Reflect(Reflector<BlackScreenUI>& r);

  private:
    Routine FadeCo(float target, float duration);
    void SetAlpha(float a);
    void Fade(float from, float target, float duration);

    RoutineHandle fade_;
};

}  // namespace df
