#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace df {

class CameraFollow;
class GameObject;

// A trigger that, once, takes the camera from the hero to show a point of interest, moves the
// level limits, walks the hero to a spot and opens a gate before handing control back.
class CameraLookPoint : public Component {
  public:
    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    bool movePlayerToPoint = true;
    bool activeGate = true;
    bool changeGameMusic = true;
    AudioClipPtr soundShowUp;
    float cameraMoveToSpeed = 1;
    float cameraMoveBackSpeed = 2;
    Ref<GameObject> targetCameraLook;
    Ref<GameObject> limitMinPos;
    Ref<GameObject> limitMaxPos;
    float movePlayerSpeed = 1.5f;
    Ref<GameObject> movePlayerToPointPos;
    float delayGate = 1;
    Ref<GameObject> theGate;
    AudioClipPtr newMusic;

    Ref<CameraFollow> mainCamera;
    Vector3 mainCameraStartPoint;
    bool isWorked = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<CameraLookPoint>& r);

  private:
    Routine LookCo();
};

}  // namespace df
