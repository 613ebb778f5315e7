#pragma once

#include <memory>
#include <vector>

#include "common/ICanTakeDamage.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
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

// A dart built like templates/player/Dart: a 0.5 x 0.25 trigger box, a controller on the ground
// and the platforms, hurting the "Enemies" layer.
inline std::unique_ptr<GameObject> MakeDartTemplate() {
    auto dart = GameObject::CreateTemplate("Dart");
    dart->SetLayer(LayerMask::NameToLayer("Projectile"));
    auto* box = dart->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 0.25f});
    box->SetIsTrigger(true);
    dart->AddComponent<Controller2D>()->collisionMask =
        LayerMask::GetMask(std::vector<std::string>{"Ground", "Platform"});
    dart->AddComponent<BouncingBullet>()->damageLayer = LayerMask::GetMask("Enemies");
    return dart;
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
