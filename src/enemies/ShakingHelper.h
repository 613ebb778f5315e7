#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;

// Jitters an object in place for a few frames (or on a loop): the look of a shocked enemy.
class ShakingHelper : public Component {
  public:
    bool playOnStart = false;
    AudioClipPtr sound;
    bool Shaking = false;
    float shakeDecay = 0.02f;
    float shakeIntensity = 0.2f;
    float wide = 0.2f;
    float ShakeDecay = 0;
    float ShakeIntensity = 0;
    Vector3 OriginalPos;
    Quaternion OriginalRot;
    Ref<GameObject> Target;
    bool isLoop = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void DoShake(bool loop);
    void StopShake();

    static void Reflect(Reflector<ShakingHelper>& r);
};

}  // namespace df
