#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace df {

namespace ui {
class Text;
}

// Keeps a hint's or a sign's text naming the player's own buttons: `format` with "{jump}"
// and the like, rewritten into the object's text whenever the keys or the device change.
class ButtonPromptText : public Component {
  public:
    std::string format;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<ButtonPromptText>& r);

  private:
    std::string shown_;
};

}  // namespace df
