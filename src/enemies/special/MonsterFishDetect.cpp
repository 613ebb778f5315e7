#include "enemies/special/MonsterFishDetect.h"

#include "enemies/special/MonsterFish.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"

namespace df {

void MonsterFishDetect::Reflect(Reflector<MonsterFishDetect>& r) {
    r.Field("monster", &MonsterFishDetect::monster);
}

void MonsterFishDetect::OnTriggerEnter2D(Collider2D* other) {
    // The removal waits for the frame's end, so a second contact in this frame is ignored.
    if (fired_ || !other->gameObject()->CompareTag("Player")) {
        return;
    }
    fired_ = true;
    if (monster) {
        monster->Attack();
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(MonsterFishDetect);

}  // namespace df
