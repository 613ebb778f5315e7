#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class GameObject;

// The level's coin magnet. Its trigger area is the pull radius; while it works, every coin
// inside gains one more Star each physics step and so homes in on the hero ever faster.
// Left unparented in the scene, it keeps itself on the hero.
class Magnet : public Component {
  public:
    static inline Ref<Magnet> Instance;

    Ref<GameObject> icon;
    bool isWorking = false;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerStay2D(Collider2D* other) override;

    // Starts the pull, or restarts it for the full time.
    void ActiveMagnet(float timeUse);

    static void Reflect(Reflector<Magnet>& r);

  private:
    Routine WorkingCo(float timeUse);
    void ShowIcon(bool show);
    void FollowHero();

    RoutineHandle working_;
};

}  // namespace df
