/*
 * Declares a platform whose cycle is driven by stand events and timed by two settings. Start fills
 * the cached components and the original sprite, which the crumbling routine and GoBack then use.
 */
#pragma once

#include "common/IStandOnEvent.h"
#include "common/ITraceable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/SpriteRef.h"

namespace df {

class Collider2D;
class GameObject;
class SpriteRenderer;

// A platform that cracks when stood on, crumbles `timeLive` later and is back `goBackIn`
// after that.
class DestroyPlatform : public Component, public IStandOnEvent, public ITraceable {
  public:
    // When this holds no sprite, the platform keeps its normal look while it crumbles.
    SpriteRef crackedImage;
    float timeLive = 2;
    Ref<GameObject> destroyFX;
    Ref<GameObject> smokeFX;
    AudioClipPtr contactSound;
    bool isWorking = false;
    // Counted from the moment the platform vanishes, not from the step.
    float goBackIn = 3;
    SpriteRef oriSprite;
    // Null when the object has no such component; the cycle then skips the visual steps and still
    // runs.
    Ref<SpriteRenderer> spriteRen;
    Ref<Collider2D> col;

    void Start() override;
    void StandOnEvent(GameObject* instigator) override;
    void GoBack();

    TraceGroup traceGroup() const override { return TraceGroup::Object; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<DestroyPlatform>& r);

  private:
    Routine CrumbleCo();
};

}  // namespace df
