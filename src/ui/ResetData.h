#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;
class SoundManager;

// The settings panel's progress buttons: wipe every saved value, or open every world and
// level. Reset asks first on its own small panel, since nothing brings the progress back.
class ResetData : public Component {
  public:
    Ref<df::SoundManager> soundManager;
    // The "are you sure" box; Reset runs only from its Yes button.
    Ref<GameObject> confirmPanel;

    void Start() override;

    void AskReset();
    void CancelReset();
    void Reset();
    void UnlockAll();

    static void Reflect(Reflector<ResetData>& r);

  private:
    static void ReloadActiveScene();
};

}  // namespace df
