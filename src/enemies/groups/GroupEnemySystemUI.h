#pragma once

#include "common/IWarningBanner.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// The overlay that holds the arena banners: the warning while the camera looks ahead, and
// the clean banner when the last enemy of a group is gone.
class GroupEnemySystemUI : public Component, public IWarningBanner {
  public:
    static constexpr float kCleanShowTime = 2;

    static inline Ref<GroupEnemySystemUI> Instance;

    Ref<GameObject> warning;
    Ref<GameObject> clean;

    void Start() override;
    void OnDestroy() override;

    void ShowWarning(bool show) override;
    void ShowClean();
    void DisableCo();

    static void Reflect(Reflector<GroupEnemySystemUI>& r);
};

}  // namespace df
