#pragma once

#include "common/IListener.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;
class Player;

// The level's one relay from the on-screen buttons to the hero. Commands pass only while the
// level is being played; a held move button re-issues its move every frame.
class ControllerInput : public Component, public IListener {
  public:
    static inline Ref<ControllerInput> Instance;
    static constexpr const char* kRestartModifier = "Left Ctrl";
    static constexpr const char* kRestartKey = "R";

    Ref<GameObject> PLATFORM;
    Ref<GameObject> RUNNER;
    Ref<GameObject> btnJump;
    Ref<GameObject> btnRange;
    Ref<df::Player> Player;
    bool isMovingLeft = false;
    bool isMovingRight = false;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void MoveLeft();
    void MoveRight();
    void StopMove();
    void FallDown();
    void Jump();
    void JumpOff();
    void RangeAttack(bool power);
    void NoHoldingNormalBullet() {}
    void TurnJump(bool active);
    void TurnRange(bool active);

    static void Reflect(Reflector<ControllerInput>& r);

  private:
    int stopMoveSubscription_ = 0;
};

}  // namespace df
