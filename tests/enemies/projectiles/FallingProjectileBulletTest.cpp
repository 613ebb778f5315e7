/*
 * Checks a row of drops that hang in the air for a delay and then fall, hurting what they meet.
 * MakeRow sets up the row before its first frame, and the drops appear in row->bullets once the
 * engine steps. Those entries are Refs that turn false when a drop is gone, which is how the tests
 * see a drop end. The last test leaves the row component out and starts single drops through
 * Action, to choose their speeds and owners itself.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "enemies/projectiles/FallingProjectileBullet.h"
#include "enemies/projectiles/FallingProjectileBulletBullet.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "player/DartFixture.h"

namespace df::test {
namespace {

// A row created at (10, 5) over a floor at y = 0, falling at 5 units/s onto the "Enemies"
// layer (standing in for the hero) and the ground.
class FallingProjectileBulletTest : public ::testing::Test {
  protected:
    FallingProjectileBulletTest() : bullet(GameObject::CreateTemplate("Drop")) {
        auto* box = bullet->AddComponent<BoxCollider2D>();
        box->SetSize({0.4f, 0.4f});
        box->SetIsTrigger(true);
        bullet->AddComponent<FallingProjectileBulletBullet>()->targetLayer =
            LayerMask::GetMask(std::vector<std::string>{"Enemies", "Ground"});
        TileGround("Floor", -10, 30);
    }

    // The 5 passed to Init is the fall speed; the delay is in seconds and the space is the
    // distance between neighbouring drops.
    FallingProjectileBullet* MakeRow(int n, float space, float delay) {
        GameObject* o = GameObject::Create("Row");
        o->transform().SetPosition({10, 5, 0});
        auto* row = o->AddComponent<FallingProjectileBullet>();
        row->bullet = bullet->GetComponent<FallingProjectileBulletBullet>();
        row->Init(n, delay, 5, space);
        return row;
    }
    // A drop that is gone gives a null entry, so indices stay in line with row->bullets. The
    // pointers are raw and don't notice a later removal, so fetch them again after running frames
    // in which drops may end.
    static std::vector<FallingProjectileBulletBullet*> Drops(const FallingProjectileBullet* row) {
        std::vector<FallingProjectileBulletBullet*> out;
        for (const Ref<GameObject>& o : row->bullets) {
            out.push_back(o ? o->GetComponent<FallingProjectileBulletBullet>() : nullptr);
        }
        return out;
    }

    Engine engine;
    std::unique_ptr<GameObject> bullet;
};

TEST_F(FallingProjectileBulletTest, TheRowIsCentredOnWhereItWasCreated) {
    FallingProjectileBullet* row = MakeRow(4, 2, 1);
    engine.Step();
    // Four drops 2 apart span 6 units, so the first sits 3 left of the centre: x = 7, 9, 11 and
    // 13.
    const std::vector<float> expected{-3, -1, 1, 3};
    ASSERT_EQ(row->bullets.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Vector3 p = row->bullets[i]->transform().position();
        EXPECT_FLOAT_EQ(p.x, 10 + expected[i]) << i;
        EXPECT_FLOAT_EQ(p.y, 5) << i;
    }
}

TEST_F(FallingProjectileBulletTest, TheRowHangsUnbreakableUntilTheDelayThenFalls) {
    FallingProjectileBullet* row = MakeRow(3, 1.5f, 1);
    engine.Run(30);
    std::vector<FallingProjectileBulletBullet*> drops = Drops(row);
    // This hit comes half a second in, while the row still hangs, and must leave the drop in
    // place. The checks follow at frame 55, about 0.92 s, just short of the delay.
    drops[0]->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    engine.Run(25);
    for (const FallingProjectileBulletBullet* d : drops) {
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->allowMoving);
        EXPECT_FLOAT_EQ(d->transform()->position().y, 5);
    }
    engine.Run(10);  // past the 1 s delay
    for (const FallingProjectileBulletBullet* d : Drops(row)) {
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->allowMoving);
        EXPECT_EQ(d->Owner.get(), row->gameObject());
        EXPECT_LT(d->transform()->position().y, 5);
    }
    // Falling, a shot brings one down.
    drops = Drops(row);
    drops[0]->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    engine.Step();
    EXPECT_FALSE(row->bullets[0]);
    EXPECT_TRUE(row->bullets[1]);
}

TEST_F(FallingProjectileBulletTest, AFallingObjectHurtsWhatItMeetsAndTheGroundStopsIt) {
    GameObject* hero = MakeVictim("Hero", {11.5f, 1}, {0.5f, 0.8f});
    FallingProjectileBullet* row = MakeRow(2, 3, 0.5f);  // drops at x = 8.5 and 11.5
    engine.Run(30 + 50);                                 // 4.5 units of fall take 0.9 s
    EXPECT_EQ(hero->GetComponent<Damageable>()->hits, 1);
    EXPECT_EQ(hero->GetComponent<Damageable>()->damage, 100);
    EXPECT_FALSE(row->bullets[1]);
    // By now the drops have had 80 frames of fall, about 1.33 s or 6.7 units at 5 units/s, more
    // than the 5 units down to the floor.
    engine.Run(30);
    EXPECT_FALSE(row->bullets[0]);  // ended on the floor
}

// A fast drop catches up with a slow one below it: only a drop of another row is a target.
TEST_F(FallingProjectileBulletTest, ADropPassesThroughItsOwnRowButNotAnother) {
    // Puts the drops on a layer in their own target mask. Without it they would ignore each other
    // whatever their row, and the case with two rows could not end in a hit.
    bullet->SetLayer(LayerMask::NameToLayer("Enemies"));
    GameObject* row = GameObject::Create("Row");
    GameObject* otherRow = GameObject::Create("OtherRow");
    for (const bool sameRow : {true, false}) {
        GameObject* fast =
            Engine::Current().Instantiate(*bullet, {20, 5, 0}, Quaternion::identity());
        GameObject* slow =
            Engine::Current().Instantiate(*bullet, {20, 4, 0}, Quaternion::identity());
        engine.Step();
        fast->GetComponent<FallingProjectileBulletBullet>()->Action({0, -1}, 6, row);
        slow->GetComponent<FallingProjectileBulletBullet>()->Action({0, -1}, 1,
                                                                    sameRow ? row : otherRow);
        // Refs, because a raw pointer could not tell whether its drop is gone.
        const Ref<GameObject> fastLeft = fast;
        const Ref<GameObject> slowLeft = slow;
        // The fast drop closes the gap of 1 unit at 5 units/s, so they meet within 0.2 s, or 12
        // frames. After 30 frames they would be at y = 2 and y = 3.5, still above the floor, so
        // only their meeting can have removed them.
        engine.Run(30);
        EXPECT_EQ(static_cast<bool>(fastLeft), sameRow) << sameRow;
        EXPECT_EQ(static_cast<bool>(slowLeft), sameRow) << sameRow;  // both blew up
        // Drops that passed through each other are still falling; they are removed so that they
        // can't meet the next pair, which starts in the same place.
        for (const Ref<GameObject>& o : {fastLeft, slowLeft}) {
            if (o) {
                Engine::Current().Destroy(o.get());
            }
        }
        engine.Step();
    }
}

}  // namespace
}  // namespace df::test
