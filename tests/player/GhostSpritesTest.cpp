/*
 * Moves a sprite one unit per frame and checks the trail of copies it leaves: their number,
 * places, fading, materials and removal. The tests that grow a trail set its size, run one step
 * without moving, switch allowGhost on and then call Frame. Because the sprite starts at zero and
 * only Frame moves it, a ghost's x is also the number of the frame that left it. The list runs
 * from the oldest ghost to the newest.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "player/GhostSprites.h"

namespace df::test {
namespace {

// A sprite that moves one unit right every frame and leaves a trail.
class GhostSpritesTest : public ::testing::Test {
  protected:
    GhostSpritesTest() {
        mover = GameObject::Create("Runner");
        sprite = mover->AddComponent<SpriteRenderer>();
        sprite->sortingLayerName = "Player";
        ghosts = mover->AddComponent<GhostSprites>();
    }

    // The move comes before the step, so a ghost left in this frame stands at the new position.
    void Frame() {
        const Vector3 p = mover->transform().position();
        mover->transform().SetPosition({p.x + 1, p.y, p.z});
        engine.Step();
    }

    // Counts only the entries whose object still exists. The list's own size would also include
    // references to destroyed ghosts.
    size_t LiveGhosts() const {
        size_t n = 0;
        for (const Ref<GameObject>& g : ghosts->ghostList) {
            n += g ? 1 : 0;
        }
        return n;
    }

    Engine engine;
    GameObject* mover = nullptr;
    SpriteRenderer* sprite = nullptr;
    GhostSprites* ghosts = nullptr;
};

TEST_F(GhostSpritesTest, NoTrailUntilAllowed) {
    engine.Step();
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(ghosts->ghostList.empty());
}

TEST_F(GhostSpritesTest, SpacingOneLeavesAGhostEverySecondFrameAndKeepsAtMostTheTrailSize) {
    ghosts->trailSize = 3;
    ghosts->spacing = 1;
    engine.Step();
    ghosts->allowGhost = true;
    std::vector<size_t> counts;
    for (int i = 0; i < 10; ++i) {
        Frame();
        counts.push_back(ghosts->ghostList.size());
    }
    // Ghosts are left in frames 2, 4, 6, 8 and 10. The third fills the trail, and from then on
    // each new one pushes out the oldest, so the count stays at 3.
    EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 1, 2, 2, 3, 3, 3, 3, 3}));
    // The newest ghost stands where the sprite was when it was left, the oldest further back.
    const float newest = ghosts->ghostList.back()->transform().position().x;
    const float oldest = ghosts->ghostList.front()->transform().position().x;
    // The ghosts of frames 6, 8 and 10 are the ones left after ten frames, which gives 10 for the
    // newest and 6 for the oldest.
    EXPECT_FLOAT_EQ(newest, 10);
    EXPECT_FLOAT_EQ(oldest, 6);
    EXPECT_EQ(ghosts->ghostList.back()->name(), "Runner - GhostSprite");
}

TEST_F(GhostSpritesTest, GhostsFadeFromTheNewestToTheOldest) {
    ghosts->trailSize = 4;
    ghosts->color = Color(1, 0.5f, 0, 0.8f);
    engine.Step();
    ghosts->allowGhost = true;
    // At the default spacing every frame leaves a ghost, so four frames fill a trail of four.
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    ASSERT_EQ(ghosts->ghostList.size(), 4u);
    // The starting alpha of 0.8 is split over 4 ghosts, 0.2 for each step of age. The newest has
    // already lost one step and shows 0.6, and the oldest ends at 0.
    const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f};  // oldest first
    for (size_t k = 0; k < 4; ++k) {
        const auto* look = ghosts->ghostList[k]->GetComponent<SpriteRenderer>();
        EXPECT_NEAR(look->color.a, expected[k], 1e-5f) << "ghost " << k;
        EXPECT_FLOAT_EQ(look->color.g, 0.5f);
        EXPECT_EQ(look->sortingLayerName, "Player");
    }
    // Newer ghosts sort in front of older ones and stand a little behind them in depth.
    EXPECT_GT(ghosts->ghostList[3]->GetComponent<SpriteRenderer>()->sortingOrder,
              ghosts->ghostList[0]->GetComponent<SpriteRenderer>()->sortingOrder);
    EXPECT_GT(ghosts->ghostList[3]->transform().position().z,
              ghosts->ghostList[0]->transform().position().z);
}

TEST_F(GhostSpritesTest, MaterialsGoToTheGhostsInBandsInReverseOrder) {
    ghosts->trailSize = 4;
    // Three materials are shared out over four ghosts, so at least one of them has to cover more
    // than one ghost.
    ghosts->ghostMaterial = {GhostSprites::kDefaultMaterial, "", GhostSprites::kWhiteMaterial};
    engine.Step();
    ghosts->allowGhost = true;
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    ASSERT_EQ(ghosts->ghostList.size(), 4u);
    // Reversed: White first, so the two oldest ghosts are silhouettes.
    const bool white[] = {true, true, false, false};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(ghosts->ghostList[k]->GetComponent<SpriteRenderer>()->flash(), white[k])
            << "ghost " << k;
    }
}

TEST_F(GhostSpritesTest, ClearingAllowGhostRemovesTheTrailWithinAFewFrames) {
    ghosts->trailSize = 8;
    engine.Step();
    ghosts->allowGhost = true;
    for (int i = 0; i < 8; ++i) {
        Frame();
    }
    ASSERT_EQ(LiveGhosts(), 8u);
    ghosts->allowGhost = false;
    Frame();
    EXPECT_EQ(ghosts->ghostList.size(), 4u);  // about half go each frame
    // Four ghosts remain and four frames follow, so even a single removal per frame would empty
    // the list.
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_TRUE(ghosts->ghostList.empty());
}

TEST_F(GhostSpritesTest, KillSwitchAndDestroyingTheOwnerRemoveEveryGhost) {
    ghosts->trailSize = 5;
    engine.Step();
    ghosts->allowGhost = true;
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    // The list itself is emptied, so a copy of its references is kept to show that the ghosts were
    // destroyed and not merely forgotten.
    std::vector<Ref<GameObject>> left = ghosts->ghostList;
    ghosts->KillSwitchEngage();
    Frame();
    EXPECT_TRUE(ghosts->ghostList.empty());
    for (const Ref<GameObject>& g : left) {
        EXPECT_FALSE(g);
    }

    // Clearing the switch is enough to start a new trail: allowGhost is not set again, and three
    // frames leave three ghosts.
    ghosts->killSwitch = false;
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    left = ghosts->ghostList;
    ASSERT_EQ(left.size(), 3u);
    // The ghosts are objects of their own, so they must be removed along with the owner. After
    // this step the fixture's pointers to the mover and its components may no longer be used.
    engine.Destroy(mover);
    engine.Step();
    for (const Ref<GameObject>& g : left) {
        EXPECT_FALSE(g);
    }
}

TEST_F(GhostSpritesTest, ShorteningTheTrailTrimsTheExcess) {
    ghosts->trailSize = 6;
    engine.Step();
    ghosts->allowGhost = true;
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    // New ghosts keep arriving while the trail shrinks from 6 to 2, so trimming has to remove more
    // than it gains. Checking the live count too shows that no list entry refers to a destroyed
    // ghost.
    ghosts->SetTrailSize(2);
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(ghosts->ghostList.size(), 2u);
    EXPECT_EQ(LiveGhosts(), 2u);
}

}  // namespace
}  // namespace df::test
