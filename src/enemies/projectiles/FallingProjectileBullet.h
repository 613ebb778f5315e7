#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class FallingProjectileBulletBullet;
class GameObject;

// A row of objects laid out centred on where it was created; after a delay they all fall.
class FallingProjectileBullet : public Component {
  public:
    Ref<FallingProjectileBulletBullet> bullet;
    float speed = 1;
    float delay = 1;
    float space = 1.5f;
    int numberBullet = 4;
    std::vector<Ref<GameObject>> bullets;

    void Start() override;

    // Called right after creation, before the row is laid out.
    void Init(int _numberBulet, float _delay, float _speed, float _space);
    void Action();

    static void Reflect(Reflector<FallingProjectileBullet>& r);
};

}  // namespace df
