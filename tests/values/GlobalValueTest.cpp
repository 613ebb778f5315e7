/*
 * Checks the saved and per-run values of GlobalValue: what is read when nothing is stored, what
 * the first run writes, and how reads and writes are limited. The store and the run values are
 * static and outlive a test, so the fixture resets them, and the tests read the raw store beside
 * the getters to tell a stored number from a limited one.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/store/PersistentStore.h"
#include "values/DefaultValue.h"
#include "values/DefaultValueKeyboard.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

class GlobalValueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }
    // Steps one frame before returning, so the component has started; a test that must set a field
    // before that creates the object itself.
    DefaultValue* PlaceDefaults() {
        auto* d = GameObject::Create("DefaultValue")->AddComponent<DefaultValue>();
        engine.Step();
        return d;
    }
    Engine engine;
};

// Nothing is seeded here, so these are fallbacks for absent keys: 6 lives, where seeding would
// store 3.
TEST_F(GlobalValueTest, AFreshInstallReadsTheAbsentDefaults) {
    EXPECT_EQ(GlobalValue::SavedCoins(), 99999);  // no DefaultValue: entered without the menus
    PlaceDefaults();
    EXPECT_EQ(GlobalValue::SavedCoins(), 100);
    EXPECT_EQ(GlobalValue::SaveLives(), 6);
    EXPECT_EQ(GlobalValue::Bullets(), 3);
    EXPECT_EQ(GlobalValue::LevelHighest(), 1);
    EXPECT_FALSE(GlobalValue::isSetDefaultValue());
}

// The limit applies on reading, so the store keeps 9 while Bullets gives 6. Coins are not seeded
// and stay on their fallback. The second call must leave the life count at 1, not put it back to
// 3.
TEST_F(GlobalValueTest, FirstRunSeedsLivesAndDartsOnce) {
    DefaultValue* d = PlaceDefaults();
    d->defaultBullet = 9;
    GlobalValue::SeedFirstRun();
    EXPECT_EQ(GlobalValue::SaveLives(), 3);
    EXPECT_EQ(GlobalValue::Bullets(), 6);  // 9 stored, read clamped to the limit
    EXPECT_EQ(PersistentStore::Instance().GetInt("Bullets", 0), 9);
    EXPECT_FALSE(PersistentStore::Instance().HasKey("Coins"));
    GlobalValue::SetSaveLives(1);
    GlobalValue::SeedFirstRun();
    EXPECT_EQ(GlobalValue::SaveLives(), 1);
}

TEST_F(GlobalValueTest, UnlimitedDartsStoreTheLargestIntAndReadAsTheLimit) {
    DefaultValue* d = PlaceDefaults();
    d->defaultBulletMax = true;
    GlobalValue::SeedFirstRun();
    EXPECT_EQ(PersistentStore::Instance().GetInt("Bullets", 0), 2147483647);
    EXPECT_EQ(GlobalValue::Bullets(), 6);
}

// Without a DefaultValue there is nothing to copy, yet the flag is still raised.
TEST_F(GlobalValueTest, SeedingWithoutDefaultsOnlySetsTheFlag) {
    GlobalValue::SeedFirstRun();
    EXPECT_TRUE(GlobalValue::isSetDefaultValue());
    EXPECT_FALSE(PersistentStore::Instance().HasKey("SaveLives"));
}

TEST_F(GlobalValueTest, ClampsFlagsAndScrollKeys) {
    GlobalValue::SetSaveLives(-3);
    // The fallback of 99 proves that the 0 was really stored.
    EXPECT_EQ(PersistentStore::Instance().GetInt("SaveLives", 99), 0);
    // The flag is not true for just any nonzero number: 2 reads as false.
    PersistentStore::Instance().SetInt("isOpenRateButton", 2);
    EXPECT_FALSE(GlobalValue::isOpenRateButton());
    GlobalValue::levelPlaying = 4;
    // The key joins the level being played and the scroll number: 4 and 2 give AteScroll42, and -1
    // and 2 give AteScroll-12.
    GlobalValue::SetScrollLevelAte(2);
    EXPECT_TRUE(PersistentStore::Instance().HasKey("AteScroll42"));
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(2));
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(4, 2));
    GlobalValue::levelPlaying = -1;
    GlobalValue::SetScrollLevelAte(2);
    EXPECT_TRUE(PersistentStore::Instance().HasKey("AteScroll-12"));
}

TEST_F(GlobalValueTest, DefaultValueSetsTheDartLimitAndSurvivesSceneSwitches) {
    DefaultValue* d = GameObject::Create("DefaultValue")->AddComponent<DefaultValue>();
    // Set before the first step, by the end of which the limit has been copied to GlobalValue.
    d->normalBulletLimited = 12;
    engine.Step();
    EXPECT_EQ(GlobalValue::normalBulletLimited, 12);
    EXPECT_TRUE(d->gameObject()->isPersistent());
    // A second one becomes Instance while the first stays.
    DefaultValue* second = GameObject::Create("Again")->AddComponent<DefaultValue>();
    EXPECT_EQ(DefaultValue::Instance.get(), second);
    // The keyboard fallback removes itself when DefaultValue exists.
    Ref<GameObject> kb(GameObject::Create("Keys"));
    // The Ref turns false once its object is destroyed, which happens within the next step.
    kb->AddComponent<DefaultValueKeyboard>();
    engine.Step();
    EXPECT_FALSE(kb);
}

}  // namespace
}  // namespace df::test
