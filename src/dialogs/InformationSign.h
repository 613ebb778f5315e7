#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

namespace df {

class GameObject;
class ItemType;
class SpriteRenderer;

enum class SetButton : int { None = 0, Jump = 1, Weapon = 2 };
enum class DetectZone : int { Circle = 0, Box = 1 };

// A sign that lights up and explains itself while the hero stands near it; it can bring back
// a control button hidden until then and keep an item on offer beside it.
class InformationSign : public Component {
  public:
    static constexpr float kFirstCheck = 1;
    static constexpr float kCheckRate = 0.1f;
    static constexpr float kFadeTime = 0.2f;

    SetButton activeButton = SetButton::None;
    DetectZone detectZone = DetectZone::Circle;
    float radius = 1;
    float detectHigh = 3;
    AudioClipPtr sound;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<GameObject> inforContainer;
    Color oriColor, colorTransparent;
    bool playerInArea = false;
    Ref<GameObject> mobileTut, windowsTut;
    bool spawnItem = false;
    Ref<GameObject> item;
    float spawnDelay = 2;
    Vector2 localOffset{0, 0.5f};
    Ref<GameObject> currentItemAvailable;
    bool isSpawning = false;

    void Start() override;

    void CheckPlayer();
    void SpawnItemCheck();

    static void Reflect(Reflector<InformationSign>& r);

  private:
    Routine FadeCo(Color target);
    RoutineHandle fade_;
};

}  // namespace df

DF_ENUM_NAMES(df::SetButton, None, Jump, Weapon);
DF_ENUM_NAMES(df::DetectZone, Circle, Box);
