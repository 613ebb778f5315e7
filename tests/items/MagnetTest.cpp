/*
 * Runs the shipped magnet beside the hero and checks how long it works, which coins it pulls and
 * how a MagnetItem starts it. A working magnet keeps adding Star components to a caught coin, and
 * since each Star moves the coin, the pull grows with their number. The fixture places the magnet
 * and steps once before a test activates it. The last test builds its own engine, because it needs
 * a hero without a magnet.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "items/ItemFixture.h"
#include "items/ItemType.h"
#include "items/Magnet.h"
#include "items/MagnetItem.h"
#include "items/Star.h"

namespace df::test {
namespace {

constexpr int kSecond = 60;

class MagnetTest : public ItemTest {
  protected:
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow. A magnet that could not be placed leaves `icon` null and is reported by the same
    // check.
    MagnetTest() {
        magnet = PlaceShipped<Magnet>("templates/items/Magnet", {0, 0});
        icon = magnet ? magnet->icon.get() : nullptr;
        EXPECT_NE(icon, nullptr);
        engine.Step();
    }

    // The tag decides whether the magnet catches the coin: one tagged "Untagged" stays where it is
    // and gets no Star.
    GameObject* Coin(Vector2 at, const char* tag = "Coin") {
        GameObject* o = PlaceShippedTemplate("templates/items/Coin", at);
        o->SetTag(tag);
        return o;
    }

    Magnet* magnet = nullptr;
    GameObject* icon = nullptr;
};

TEST_F(MagnetTest, WorksForItsTimeAndASecondPickUpRestartsTheFullTime) {
    EXPECT_EQ(Magnet::Instance.get(), magnet);
    EXPECT_FALSE(icon->activeSelf());
    magnet->ActiveMagnet(10);
    EXPECT_TRUE(magnet->isWorking);
    EXPECT_TRUE(icon->activeSelf());
    engine.Run(8 * kSecond);
    magnet->ActiveMagnet(10);
    // 590 frames after the second pick-up, so 10 of its 600 are left, while the first pick-up's
    // time ran out long ago. The next 15 frames pass the end.
    engine.Run(9 * kSecond + 50);  // 17.8 s after the first
    EXPECT_TRUE(magnet->isWorking);
    engine.Run(15);
    EXPECT_FALSE(magnet->isWorking);
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(MagnetTest, ACaughtCoinHomesInFasterAndFasterAndKeepsComingAfterTheMagnetStops) {
    hero->SetIsPlaying(false);  // keep the coin when it arrives
    GameObject* coin = Coin({2.5f, 0.4f});
    GameObject* other = Coin({-2.5f, 0.4f}, "Untagged");
    // 0.2 seconds are 12 frames, which the two stretches of 6 frames below cover.
    magnet->ActiveMagnet(0.2f);
    engine.Run(6);
    const float firstStretch = 2.5f - coin->transform().position().x;
    engine.Run(6);
    // 2.5 - firstStretch is where the second stretch began. If x went from 2.5 to 2.4 and then to
    // 2.1, the stretches would be 0.1 and 0.3.
    const float secondStretch = 2.5f - firstStretch - coin->transform().position().x;
    EXPECT_GT(secondStretch, 1.5f * firstStretch);
    EXPECT_EQ(other->transform().position(), Vector3(-2.5f, 0.4f, 0));
    EXPECT_TRUE(other->GetComponents<Star>().empty());

    engine.Run(12);  // the magnet has stopped
    EXPECT_FALSE(magnet->isWorking);
    // The count must stay the same from here on: a stopped magnet adds no more stars, but those
    // already on the coin still carry it to the hero.
    const size_t stars = coin->GetComponents<Star>().size();
    EXPECT_GE(stars, 8u);
    engine.Run(60);
    EXPECT_EQ(coin->GetComponents<Star>().size(), stars);
    EXPECT_LT((coin->transform().position() - hero->transform()->position()).magnitude(), 1e-4f);
}

TEST_F(MagnetTest, AnIdleMagnetPullsNothing) {
    GameObject* coin = Coin({2.5f, 0.4f});
    engine.Run(30);
    EXPECT_TRUE(coin->GetComponents<Star>().empty());
}

TEST_F(MagnetTest, ThePulledCoinIsCollectedByTheHero) {
    GlobalValue::SetSavedCoins(0);
    Coin({2.5f, 0.4f});
    magnet->ActiveMagnet(10);
    engine.Run(kSecond);
    EXPECT_EQ(CountNamed("Coin"), 0);
    EXPECT_EQ(GlobalValue::SavedCoins(), 1);
}

TEST_F(MagnetTest, AnUnparentedMagnetStaysOnTheHero) {
    hero->transform()->SetPosition({4, 0, 0});
    engine.Step();
    EXPECT_LT((magnet->transform()->position() - Vector3(4, 0, 0)).magnitude(), 1e-4f);
}

TEST_F(MagnetTest, TheHeroTouchingAMagnetItemStartsTheMagnetForItsTime) {
    auto* pickup = PlaceShipped<MagnetItem>("templates/items/MagnetItem", {0, 0.4f});
    ASSERT_NE(pickup, nullptr);
    pickup->timeUse = 2;
    engine.Run(2);
    EXPECT_EQ(CountNamed("MagnetItem"), 0);
    EXPECT_TRUE(magnet->isWorking);
    // With the 2 frames above this makes 116 of the 120 frames in timeUse; the 8 after it make
    // 124, past the end wherever in the first two frames the pick-up happened.
    engine.Run(2 * kSecond - 6);
    EXPECT_TRUE(magnet->isWorking);
    engine.Run(8);
    EXPECT_FALSE(magnet->isWorking);
}

TEST_F(MagnetTest, OtherObjectsDoNotTakeAMagnetItem) {
    PlaceShippedTemplate("templates/items/MagnetItem", {5, 0.4f});
    Pickup("Passer", {5, 0.4f});
    engine.Run(3);
    EXPECT_EQ(CountNamed("MagnetItem"), 1);
    EXPECT_FALSE(magnet->isWorking);
}

TEST(MagnetItemAloneTest, WithoutAMagnetThePickUpStillGoes) {
    Engine engine;
    ShippedHero<Player>({0, 0});
    GameObject* item = GameObject::Create("MagnetItem");
    auto* area = item->AddComponent<BoxCollider2D>();
    area->SetIsTrigger(true);
    item->AddComponent<MagnetItem>();
    engine.Run(3);
    EXPECT_EQ(engine.FindObjectOfType<MagnetItem>(), nullptr);
}

}  // namespace
}  // namespace df::test
