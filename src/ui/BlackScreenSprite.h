#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class SpriteRenderer;

namespace ui {
class Image;
}  // namespace ui

// The level map's page fade: a full-screen sprite (or, on a canvas, an image) that fades to a
// colour and back.
class BlackScreenSprite : public Component {
  public:
    static inline Ref<BlackScreenSprite> instance;

    Ref<SpriteRenderer> spriteRenderer;
    // Used when there is no sprite renderer: the map is drawn on a canvas, over the world.
    Ref<ui::Image> image;
    Color oriColor;

    void Start() override;

    void Show(float timer, Color color);
    void Show(float timer);
    void Hide(float timer);
    Color color() const;

    static void Reflect(Reflector<BlackScreenSprite>& r);

  private:
    Routine FadeCo(Color target, float duration);
    void SetColor(Color c);

    RoutineHandle fade_;
};

}  // namespace df
