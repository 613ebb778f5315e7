#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

namespace ui {
class Text;
}  // namespace ui

// Types a text element's message out a letter at a time: dialog bubbles, comic captions.
class TextTyper : public Component {
  public:
    float letterPause = 0.01f;
    // With both set each letter also waits a frame; the clips themselves stay silent.
    AudioClipPtr typeSound1, typeSound2;
    Ref<ui::Text> text;
    std::string message;
    std::string textComp;

    void Start() override;

    void Init(const std::string& value);
    void Reset(const std::string& newMessage);
    // A tap on a line still typing shows it whole.
    void ShowAll();
    bool isTyping() const { return typing_.IsRunning(); }

    static void Reflect(Reflector<TextTyper>& r);

  private:
    Routine TypeText();
    void Begin();

    RoutineHandle typing_;
};

}  // namespace df
