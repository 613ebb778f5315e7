#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteRef.h"

namespace df {

class SpriteRenderer : public Component, public Drawable {
  public:
    const Sprite* sprite() const;
    void SetSprite(const Sprite* s);
    Color color;
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // The white-flash look.
    void SetFlash(bool white);
    bool flash() const;
    // Reflected fields: "sprite" (SpriteRef), "color", "flipX", "flipY", "sortingLayerName",
    // "sortingOrder".
    static void Reflect(Reflector<SpriteRenderer>& r);

    // The reference as read from the scene (keeps its atlas alive).
    const SpriteRef& spriteRef() const { return sprite_; }
    void SetSprite(const SpriteRef& ref) { sprite_ = ref; }

    void OnEnable() override;
    void OnDisable() override;
    SortKey sortKey() const override;
    void Draw(WorldPainter& painter) override;

  private:
    SpriteRef sprite_;
    bool flash_ = false;
};

}  // namespace df
