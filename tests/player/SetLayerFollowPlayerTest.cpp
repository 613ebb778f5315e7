/*
 * Checks that an effect's renderers sort on the layer named like the hero's collision layer. The
 * hero is reached through GameManager, so the manager must hold him before the engine steps. A
 * step then copies the name to the renderers on the effect and its children, and a later change of
 * layer is followed in the same way.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "player/SetLayerFollowPlayer.h"
#include "session/GameManager.h"

namespace df::test {
namespace {

TEST(SetLayerFollowPlayerTest, EffectRenderersFollowTheHerosCollisionLayerByName) {
    Engine engine;
    auto* player = ShippedHero<Player>({0, 0});
    ASSERT_NE(player, nullptr);
    player->gameObject()->SetActive(false);  // only its layer matters here
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->Player = player;

    GameObject* effect = GameObject::Create("Effect");
    auto* own = effect->AddComponent<SpriteRenderer>();
    GameObject* child = GameObject::Create("Sparks");
    child->transform().SetParent(&effect->transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform().SetParent(&effect->transform());
    auto* hiddenSprite = hidden->AddComponent<SpriteRenderer>();
    // Switched off before the component is added, so the search for renderers has to include
    // inactive children.
    hidden->SetActive(false);
    effect->AddComponent<SetLayerFollowPlayer>();
    engine.Step();
    EXPECT_EQ(own->sortingLayerName, "Player");
    EXPECT_EQ(sparks->sortingLayerName, "Player");
    EXPECT_EQ(hiddenSprite->sortingLayerName, "Player");

    // The hero's object is inactive, yet its layer is still read.
    player->gameObject()->SetLayer(LayerMask::NameToLayer("Platform"));
    engine.Step();
    EXPECT_EQ(own->sortingLayerName, "Platform");
    EXPECT_EQ(sparks->sortingLayerName, "Platform");
}

}  // namespace
}  // namespace df::test
