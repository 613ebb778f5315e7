#pragma once

#include <vector>

#include "dialogs/Dialogs.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class DialogUITrigger;
class GameObject;
class TextTyper;
class Transform;
struct PlayerImage;

namespace ui {
class Image;
}  // namespace ui

// The dialog panel: shows a conversation a line at a time, each line a bubble that types
// itself out beside the two speakers' portraits.
class DialogManager : public Component {
  public:
    static inline Ref<DialogManager> Instance;

    Ref<GameObject> Panel;
    Ref<GameObject> Container;
    Ref<ui::Image> leftIconImage, rightIconImage;
    Color colorNoTalk{1, 1, 1, 1};
    Ref<TextTyper> LeftDialog, RightDialog;
    std::vector<Dialogs> dialogs;
    int currentDialog = 0;
    int totalDialogs = 0;
    bool isWorking = false;
    Ref<TextTyper> currentDialogue;
    Ref<GameObject> talkingGuy;
    bool disableWhenDone = true;
    bool isFinishLevel = false;
    bool hideSmallFaceIcon = false;
    const PlayerImage* currentPlayerImages = nullptr;
    Ref<DialogUITrigger> currentTrigger;

    void Awake() override;

    void StartDialog(const std::vector<Dialogs>& dialog, GameObject* obj, bool disableWhenDone,
                     bool isFinishLevel, bool hideIconImage, DialogUITrigger* currentTrigger);
    // A tap: shows a line still typing whole, else goes on to the next line.
    void Next();
    void Skip();

    static void Reflect(Reflector<DialogManager>& r);

  private:
    void ShowBubble(const Ref<TextTyper>& bubble, const Dialogs& line);
};

}  // namespace df
