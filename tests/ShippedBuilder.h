#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedTemplate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/TileTerrainBuilder.h"

// The test builder of the game's pieces: heroes, enemies, items and menus come from the shipped
// templates, so a change to a template is a change the tests see; terrain is built from tiles
// the way the map placer builds a collision layer.
namespace df::test {

inline constexpr const char* kShippedHero = "templates/heroes/Hero1";
inline constexpr const char* kShippedGroundedEnemy = "templates/enemies/Walker";

// The component `T` of a shipped template placed at `at`; a template without one fails the test
// and gives nullptr.
template <class T>
T* PlaceShipped(const std::string& path, Vector2 at) {
    GameObject* o = PlaceShippedTemplate(path, at);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (o && !c) {
        ADD_FAILURE() << path << " holds no such component";
    }
    return c;
}

// A shipped hero with its feet at `feet`, awake but not started.
template <class Hero>
Hero* ShippedHero(Vector2 feet, const std::string& path = kShippedHero) {
    return PlaceShipped<Hero>(path, feet);
}

// A shipped enemy with its feet at `feet`, facing right unless `facingLeft`.
template <class T>
T* ShippedEnemy(Vector2 feet, bool facingLeft = false,
                const std::string& path = kShippedGroundedEnemy) {
    T* enemy = PlaceShipped<T>(path, feet);
    if (enemy && facingLeft) {
        enemy->transform()->SetEulerAngles({0, 180, 0});
    }
    return enemy;
}

// Solid ground of whole tiles from x = left to x = right, `depth` tiles deep with its top at
// y = top: merged into one outline and made a solid chain, as the placer does with a
// collision tile layer, on `layer`.
inline GameObject* TileGround(const std::string& name, float left, float right, float top = 0,
                              int depth = 1, const char* layer = "Ground") {
    const int columns = std::max(1, static_cast<int>(std::lround(right - left)));
    const Vector2 cell{(right - left) / static_cast<float>(columns), 1};
    TileTerrainBuilder builder({left, top - static_cast<float>(depth)}, cell);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < depth; ++y) {
            builder.AddSolidCell(x, y);
        }
    }
    GameObject* root = GameObject::Create(name);
    int index = 0;
    for (const TileTerrainOutline& outline : builder.Build()) {
        GameObject* piece = GameObject::Create("Terrain " + std::to_string(index++));
        piece->transform().SetParent(&root->transform(), false);
        piece->SetLayer(LayerMask::NameToLayer(layer));
        auto* chain = piece->AddComponent<EdgeCollider2D>();
        chain->SetPoints(outline.ClosedChain());
        chain->SetSolid(true);
    }
    return root;
}

}  // namespace df::test
