#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRef.h"

namespace df {

class GameObject;

namespace ui {
class Image;
}  // namespace ui

// The tutorial panel: shows a picture with the game stopped until the player closes it.
class Tutorial : public Component {
  public:
    static inline Ref<Tutorial> Instance;

    Ref<ui::Image> ImageTut;
    Ref<GameObject> Panel;
    AudioClipPtr sound;

    void Awake() override;

    void Open(const SpriteRef& image);
    void Close();

    static void Reflect(Reflector<Tutorial>& r);
};

}  // namespace df
