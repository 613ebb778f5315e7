#pragma once

#include <string>

#include <gtest/gtest.h>

#include "ShippedTemplate.h"
#include "enemies/bosses/BossFixture.h"
#include "platform/core/LayerMask.h"

namespace df::test {

// The shipped hero on a long floor in a level with the shipped object pool, and one shipped
// late boss placed at `at`.
class LateBossWorld : public BossWorld {
  protected:
    template <typename Boss>
    Boss* PlaceBoss(const std::string& path, Vector2 heroFeet, Vector2 at) {
        Floor(-40, 40);
        MakeShippedHero(heroFeet);
        if (!StartShippedLevelPool()) {
            ADD_FAILURE() << "no level pool";
            return nullptr;
        }
        Begin();
        hero->PausePlayer(false);  // as the level's start does
        gm->playerLayer = LayerMask::GetMask("Player");
        gm->groundLayer = LayerMask::GetMask(std::vector<std::string>{"Ground", "Platform"});
        GameObject* o = PlaceShippedTemplate(path, at);
        if (!o) {
            ADD_FAILURE() << "no template " << path;
            return nullptr;
        }
        engine.Step();  // its first frame: health set, bar made
        return o->GetComponent<Boss>();
    }

    // Fires one dart the way the hero's button does, with darts to spare.
    void FireDart() {
        GlobalValue::SetBullets(10);
        hero->RangeAttack(false);
    }
};

}  // namespace df::test
