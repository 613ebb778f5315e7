#pragma once

#include <string>

#include "ShippedTemplate.h"
#include "enemies/EnemyFixture.h"
#include "platform/core/GameObject.h"
#include "player/BouncingBullet.h"

namespace df::test {

// The enemy level with the shipped pool in play, for the flying, hiding, hopping and swimming
// enemies placed from their shipped templates; the hero's real darts can be thrown at them.
class PooledEnemyWorld : public EnemyWorld {
  protected:
    // Floor, the hero with its feet at `heroAt`, the level pool, then play.
    void Play(Vector2 heroAt) {
        Floor();
        MakeHero(heroAt);
        ASSERT_NE(StartShippedLevelPool(), nullptr);
        Begin();
    }

    // The first `T` in the placed template (its root or a child); null if none.
    template <class T>
    static T* Place(const std::string& path, Vector2 at) {
        GameObject* o = PlaceShippedTemplate(path, at);
        return o ? Find<T>(o) : nullptr;
    }
    template <class T>
    static T* Find(const GameObject* o) {
        const auto found = o->GetComponentsInChildren<T>();
        return found.empty() ? nullptr : found.front();
    }

    // The hero's dart, launched from `from` along `direction`.
    void ThrowDart(Vector2 from, Vector2 direction) {
        GameObject* dart = PlaceShippedTemplate("templates/player/Dart", from);
        ASSERT_NE(dart, nullptr);
        dart->GetComponent<BouncingBullet>()->Init(direction, hero->gameObject());
    }
};

}  // namespace df::test
