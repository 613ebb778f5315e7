/*
 * Builds a horizontal row of objects and releases them together after a delay. Init must run
 * before Start, because Start uses its count and spacing to place the row and its delay to
 * schedule Action. The bullets list links the two steps: Start fills it and Action launches
 * whichever entries still exist.
 */
#include "enemies/projectiles/FallingProjectileBullet.h"

#include "enemies/projectiles/FallingProjectileBulletBullet.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace df {

void FallingProjectileBullet::Reflect(Reflector<FallingProjectileBullet>& r) {
    r.Field("bullet", &FallingProjectileBullet::bullet);
    r.Field("speed", &FallingProjectileBullet::speed);
    r.Field("delay", &FallingProjectileBullet::delay);
    r.Field("space", &FallingProjectileBullet::space);
    r.Field("numberBullet", &FallingProjectileBullet::numberBullet);
    r.Operation("Action", &FallingProjectileBullet::Action);
}

void FallingProjectileBullet::Init(int _numberBulet, float _delay, float _speed, float _space) {
    numberBullet = _numberBulet;
    delay = _delay;
    speed = _speed;
    space = _space;
}

void FallingProjectileBullet::Start() {
    Transform* t = transform();
    // Moves this object to the left end of the row, half the total width away. With 4 bullets 1.5
    // apart the shift is 2.25, so they stand at -2.25, -0.75, 0.75 and 2.25 from the starting
    // point.
    t->Translate({-space * static_cast<float>(numberBullet - 1) * 0.5f, 0, 0}, Space::World);
    const Vector3 origin = t->position();
    bullets.clear();
    if (bullet) {
        for (int i = 0; i < numberBullet; ++i) {
            bullets.emplace_back(Engine::Current().Instantiate(
                *bullet->gameObject(), origin + Vector3{space * static_cast<float>(i), 0, 0},
                Quaternion::identity()));
        }
    }
    Invoke("Action", &FallingProjectileBullet::Action, delay);
}

void FallingProjectileBullet::Action() {
    for (const Ref<GameObject>& o : bullets) {
        if (!o) {
            continue;  // already shot down or exploded
        }
        if (auto* b = o->GetComponent<FallingProjectileBulletBullet>()) {
            // Passing this object as owner gives the whole row one common Owner, by which the
            // bullets recognise and ignore each other.
            b->Action({0, -1}, speed, gameObject());
        }
    }
}

DF_REGISTER_COMPONENT(FallingProjectileBullet);

}  // namespace df
