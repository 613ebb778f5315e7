/*
 * Creates and updates a health bar for enemies that keep their own health, holding no state
 * between calls. The caller keeps the bar from CreateBar and passes it to Show and MirrorWith,
 * which both accept a null one.
 */
#include "enemies/special/CreatureHealth.h"

#include "enemies/Enemy.h"
#include "enemies/HealthBarEnemyNew.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"

namespace df {

HealthBarEnemyNew* CreatureHealth::CreateBar(Transform* owner, Vector2 offset) {
    const GameObject* bar = Resources::LoadTemplate(Enemy::kHealthBarPath);
    if (!bar) {
        return nullptr;
    }
    GameObject* copy =
        Engine::Current().Instantiate(*bar, Vector3(offset.x, offset.y, 0), Quaternion::identity());
    auto* health = copy->GetComponent<HealthBarEnemyNew>();
    if (health) {
        health->Init(owner, Vector3(offset.x, offset.y, 0));
    }
    return health;
}

void CreatureHealth::Show(const Ref<HealthBarEnemyNew>& bar, float current, float full) {
    if (bar) {
        // Passes a fraction, so 30 of 120 gives 0.25; a full value of 0 gives 0 instead of a
        // division by zero.
        bar->UpdateValue(full > 0 ? current / full : 0.0f);
    }
}

void CreatureHealth::MirrorWith(const Ref<HealthBarEnemyNew>& bar, const Transform* owner) {
    if (!bar) {
        return;
    }
    Transform& t = bar->gameObject()->transform();
    const Vector3 s = t.localScale();
    // Taking the absolute value first makes repeated calls harmless: with the owner at -1, a bar
    // scale of 2 or -2 becomes -2.
    t.SetLocalScale(Vector3(Mathf::Abs(s.x) * Mathf::Sign(owner->lossyScale().x), s.y, 0));
}

}  // namespace df
