#pragma once

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "common/ICanTakeDamage.h"
#include "enemies/projectiles/ArrowProjectile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "player/Grenade.h"

namespace df::test {

// Keeps every hit apart: an arrow's kill is the largest int, so sums would overflow.
class HitLog : public Component, public ICanTakeDamage {
  public:
    std::vector<int> damages;
    void TakeDamage(int d, Vector2, GameObject*, Vector3) override { damages.push_back(d); }
};

// A "Player"-layer box that records its hits.
inline HitLog* MakeMark(const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(LayerMask::NameToLayer("Player"));
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o->AddComponent<HitLog>();
}

// An arrow built like the cannon templates: a dynamic body with a small trigger box that
// strikes the ground and the hero's layer, and a grenade that blasts the hero's layer.
struct ArrowTemplates {
    ArrowTemplates()
        : grenade(GameObject::CreateTemplate("Blast")), arrow(GameObject::CreateTemplate("Arrow")) {
        grenade->AddComponent<Grenade>()->collisionLayer = LayerMask::GetMask("Player");
        arrow->SetLayer(LayerMask::NameToLayer("Projectile"));
        arrow->AddComponent<Rigidbody2D>();
        auto* box = arrow->AddComponent<BoxCollider2D>();
        box->SetSize({0.4f, 0.1f});
        box->SetIsTrigger(true);
        auto* a = arrow->AddComponent<ArrowProjectile>();
        a->LayerCollision = LayerMask::GetMask(std::vector<std::string>{"Ground", "Player"});
        a->_grenade = grenade->GetComponent<Grenade>();
    }
    ArrowProjectile* Arrow() const { return arrow->GetComponent<ArrowProjectile>(); }

    std::unique_ptr<GameObject> grenade;
    std::unique_ptr<GameObject> arrow;
};

}  // namespace df::test
