/*
 * Declares a swinging object whose tuning values are read by Work and Update, while from, to,
 * percentBetweenWaypoints and isWorking carry the state of the swing between frames.
 */
#pragma once

#include <vector>

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRef.h"

namespace df {

class GameObject;
class LineRenderer;

// Swings its object to and fro like a pendulum between -angle and +angle, optionally drawing
// the chain or rope it hangs from.
class SmartRotationObject : public Component, public ICanTakeDamage {
  public:
    enum class StartDirection { Left = 0, Right = 1 };

    AudioClipPtr soundHit;
    StartDirection startDirection = StartDirection::Left;
    bool disableColliderWhenWork = false;
    float angle = 45;
    float speed = 1;
    // 0 gives an even swing; larger values slow it near both ends and speed it up through the
    // middle.
    float easeAmount = 0;
    // Ends of the current swing, measured from -angle rather than from the hanging position; Work
    // makes one of them zero.
    float from = 0;
    float to = 0;
    bool drawLine = false;
    std::vector<Ref<GameObject>> objectLocalWaypoints;
    float lineWidth = 0.2f;
    SpriteRef lineMat;
    float offsetLineZ = -1;
    // Share of the current swing covered, 0 to 1, before easing.
    float percentBetweenWaypoints = 0;
    bool isWorking = false;

    void Start() override;
    void Update() override;
    void Work(StartDirection direction);
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<SmartRotationObject>& r);

  private:
    // Found or added on the same object in Start, so it is null until then.
    LineRenderer* line_ = nullptr;
};

}  // namespace df

DF_ENUM_NAMES(df::SmartRotationObject::StartDirection, Left, Right);
