#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;
class SoundManager;

namespace ui {
class Text;
}  // namespace ui

// One character card of the shop: bought once with coins, then equipped with a press.
class MainMenu_ChracterChoose : public Component {
  public:
    int characterID = 0;
    int price = 0;
    Ref<GameObject> CharacterPrefab;
    bool unlockDefault = false;
    Ref<GameObject> UnlockButton;
    Ref<ui::Text> pricetxt;
    Ref<ui::Text> state;
    bool isUnlock = false;
    Ref<SoundManager> soundManager;

    void Start() override;
    void Update() override;

    void Pick();
    void Unlock();
    void DoUnlock();

    static void Reflect(Reflector<MainMenu_ChracterChoose>& r);
};

}  // namespace df
