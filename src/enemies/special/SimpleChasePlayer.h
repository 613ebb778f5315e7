#pragma once

#include "common/IListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace df {

class AudioSource;
class GameObject;
class SpriteRenderer;

// A pursuer that rushes along its own x axis once something shows it, turns back at its end
// point and goes away when it is home again.
class SimpleChasePlayer : public Component, public IListener {
  public:
    static constexpr float kShowUpTime = 0.2f;
    static constexpr float kArrived = 0.5f;
    static constexpr float kRunningVolume = 0.8f;

    float speed = 10;
    AudioClipPtr soundShowUp;
    Ref<SpriteRenderer> image;
    Vector3 originalPos;
    Ref<GameObject> endPoint;
    Vector3 endPos;
    AudioClipPtr sound;
    Ref<AudioSource> EngineAudio;
    bool isMovingBack = false;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override;
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    static void Reflect(Reflector<SimpleChasePlayer>& r);

  private:
    Routine FadeInCo();
};

}  // namespace df
