#pragma once

#include <memory>
#include <vector>

#include "common/ICanTakeDamage.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Resources.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "player/BouncingBullet.h"

namespace df::test {

// Remembers every hit it takes.
class Damageable : public Component, public ICanTakeDamage {
  public:
    int hits = 0;
    int damage = 0;
    Ref<GameObject> lastInstigator;
    void TakeDamage(int d, Vector2, GameObject* instigator, Vector3) override {
        ++hits;
        damage += d;
        lastInstigator = instigator;
    }
};

// The shipped dart (a 0.5 x 0.25 trigger box, a controller on the ground and the platforms,
// hurting the "Enemies" layer), as the heroes' throwers launch it; nullptr and a failure when it
// does not load.
inline GameObject* ShippedDart() {
    const GameObject* dart = Resources::LoadTemplate("templates/player/Dart");
    EXPECT_NE(dart, nullptr);
    // The resource cache owns it; the pool and the thrower only point at it.
    return const_cast<GameObject*>(dart);
}

// A damageable box on the "Enemies" layer.
inline GameObject* MakeVictim(const std::string& name, Vector2 centre, Vector2 size,
                              const char* layer = "Enemies") {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(LayerMask::NameToLayer(layer));
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    o->AddComponent<Damageable>();
    return o;
}

}  // namespace df::test
