#pragma once

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ICanTakeDamage.h"
#include "enemies/projectiles/ArrowProjectile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Resources.h"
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

// The shipped cannon arrow: a dynamic body with a small trigger box that strikes the ground,
// the platforms and the hero's layer, and a blast that hurts the hero's and the enemies' layers.
struct ArrowTemplates {
    ArrowTemplates()
        : arrow(const_cast<GameObject*>(
              Resources::LoadTemplate("templates/enemies/projectiles/Arrow"))) {
        EXPECT_NE(arrow, nullptr);
    }
    // The template's own arrow: the resource cache keeps it for the whole run, so a test that
    // needs another setting changes its copy, not this.
    ArrowProjectile* Arrow() const { return arrow->GetComponent<ArrowProjectile>(); }

    GameObject* arrow = nullptr;
};

}  // namespace df::test
