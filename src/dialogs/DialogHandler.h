/*
 * Declares a bubble component that is filled in by Init or from its reflected fields and then
 * driven by Next and Skip.
 */
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;
class TextTyper;

// A self-contained one-line bubble with its own next and skip buttons.
class DialogHandler : public Component {
  public:
    Ref<TextTyper> RightDialog, LeftDialog;
    AudioClipPtr nextSound, skipSound;
    Ref<GameObject> messageContainer;
    bool isRightTop = false;
    std::string messages;
    // 0 until the bubble has been shown, 1 afterwards.
    int currentMessage = 0;
    AudioClipPtr soundMessages;

    void Start() override;

    // Call before Start, which shows the text at once.
    void Init(const std::string& message, bool rightTop, const AudioClipPtr& sound);
    void Next();
    void Skip();

    static void Reflect(Reflector<DialogHandler>& r);
};

}  // namespace df
