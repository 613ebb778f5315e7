#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;
class SpriteRenderer;
class Transform;

// The floating health bar of an enemy or boss: a separate object that follows its owner,
// shows for a moment after each change and then fades out.
class HealthBarEnemyNew : public Component {
  public:
    // The fill, scaled horizontally to the health fraction (its pivot sits at one end).
    Ref<GameObject> healthBar;
    float showTime = 1;
    float hideSpeed = 0.5f;
    Ref<SpriteRenderer> backgroundImage;
    Ref<SpriteRenderer> barImage;
    Color oriBGImage;
    Color oriBarImage;
    Ref<GameObject> target;
    Vector3 offset;

    void Start() override;
    void Update() override;

    void Init(Transform* _target, Vector3 _offset);
    void UpdateValue(float value);
    void HideBar();

    static void Reflect(Reflector<HealthBarEnemyNew>& r);

  private:
    Routine FadeCo(float targetAlpha);
    void SetAlpha(float alpha);
    void SetFillScale(float x);

    RoutineHandle fade_;
};

}  // namespace df
