#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;

// A row of spears that shoot out along a path, one after another, the first time the hero
// steps into the detection box; spent for the rest of the level after that.
class SpearTrap : public Component {
  public:
    static constexpr float kCheckInterval = 0.1f;
    static constexpr float kFirstSpearRaise = 0.5f;

    Ref<GameObject> spearObj;
    int numberOfSpear = 5;
    float widthOfSpear = 0.3f;
    bool arrangeToRight = false;
    Vector2 offset;
    std::vector<Vector3> localWaypoints;
    std::vector<Ref<GameObject>> spearList;
    float speed = 10;
    float delayWarning = 0.5f;
    float delayPerSpear = 0.1f;
    AudioClipPtr sound;
    Vector2 checkSize{0.5f, 2};
    Vector3 checkOffset;

    void Start() override;
    void Check();

    static void Reflect(Reflector<SpearTrap>& r);

  private:
    Routine ShootCo();
};

}  // namespace df
