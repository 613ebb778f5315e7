/*
 * Declares a component that holds a list of conversation lines, a left and a right text typer and
 * a position counter, plus a closing coroutine with its own flag.
 */
#pragma once

#include <vector>

#include "dialogs/StoryDialogs.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

// Forward declarations are enough here, since the class holds these types only through Ref
// handles.
class GameObject;
class TextTyper;

// A story screen's conversation: bubbles one after the other, then the map view.
class StoryDialogManager : public Component {
  public:
    static constexpr float kCloseWait = 2;

    std::vector<StoryDialogs> storyDialogs;
    Ref<GameObject> Container;
    int currentDialog = 0;
    Ref<TextTyper> LeftDialog, RightDialog;
    Ref<TextTyper> currentDialogue;
    std::vector<Ref<GameObject>> MapView;

    void Start() override;

    void Next();
    void SkipByButton();

    static void Reflect(Reflector<StoryDialogManager>& r);

  private:
    Routine CloseCo();
    bool closing_ = false;
};

}  // namespace df
