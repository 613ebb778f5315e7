/*
 * Exercises the buying side of the menu, character cards and shop goods, on a real engine and the
 * real persistent store. A test builds its objects through a helper, fills in prices and
 * references, and steps the engine so the components take them up. It then sets the coins, calls
 * the press method directly and reads back coins, texts and active flags. Coins, lives and picks
 * live in global state, so the fixture wipes it around each test. Amounts sit on or just under a
 * price to pin the comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Text.h"
#include "session/CharacterHolder.h"
#include "ui/MainMenuShopItems.h"
#include "ui/MainMenu_ChracterChoose.h"
#include "ui/NotEnoughCoins.h"
#include "ui/ShopItemUI.h"
#include "values/DefaultValue.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

class ShopTest : public ::testing::Test {
  protected:
    // A missing hero template fails an ASSERT here, and googletest then skips the test body, so
    // the tests can use both pointers unchecked.
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
        hero1 = Resources::LoadTemplate("templates/heroes/Hero1");
        hero2 = Resources::LoadTemplate("templates/heroes/Hero2");
        ASSERT_NE(hero1, nullptr);
        ASSERT_NE(hero2, nullptr);
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }

    // The holder makes its pick while SetActive(true) runs, so the object stays inactive until
    // Characters is filled. Callers can therefore read CharacterPicked without stepping the
    // engine. The const_cast lets a Ref hold the template itself, which the pointer comparisons in
    // the tests rely on.
    CharacterHolder* AddHolder() {
        GameObject* o = GameObject::Create("Holder");
        o->SetActive(false);
        auto* holder = o->AddComponent<CharacterHolder>();
        holder->Characters = {Ref<GameObject>(const_cast<GameObject*>(hero1)),
                              Ref<GameObject>(const_cast<GameObject*>(hero2))};
        o->SetActive(true);  // created now, with its list in place
        return holder;
    }
    // Unlike the holder, the card is active from the start and gets its fields afterwards. Callers
    // set anything else, such as unlockDefault, before the first engine step.
    MainMenu_ChracterChoose* AddCard(int id, int price, const GameObject* prefab) {
        GameObject* o = GameObject::Create("Card");
        auto* card = o->AddComponent<MainMenu_ChracterChoose>();
        card->characterID = id;
        card->price = price;
        card->CharacterPrefab = Ref<GameObject>(const_cast<GameObject*>(prefab));
        card->UnlockButton = GameObject::Create("Unlock");
        card->state = GameObject::Create("State")->AddComponent<ui::Text>();
        return card;
    }

    Engine engine;
    const GameObject* hero1 = nullptr;
    const GameObject* hero2 = nullptr;
};

TEST_F(ShopTest, AFreshInstallEquipsTheFirstCharacter) {
    CharacterHolder* holder = AddHolder();
    EXPECT_EQ(holder->CharacterPicked.get(), hero1);
    MainMenu_ChracterChoose* card = AddCard(1, 0, hero1);
    card->unlockDefault = true;
    engine.Run(2);
    EXPECT_EQ(card->state->text, "Equipped");
    EXPECT_FALSE(card->UnlockButton->activeSelf());
}

// Two presses, two effects: the first spends 500 - 500 = 0 and only unlocks, the second equips and
// stores id 2. The price check must accept an equal amount.
TEST_F(ShopTest, UnlockingWithExactlyThePriceLeavesNothingAndDoesNotEquip) {
    CharacterHolder* holder = AddHolder();
    MainMenu_ChracterChoose* card = AddCard(2, 500, hero2);
    engine.Step();
    GlobalValue::SetSavedCoins(500);
    EXPECT_TRUE(card->UnlockButton->activeSelf());
    card->Pick();
    engine.Step();
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    EXPECT_TRUE(card->isUnlock);
    EXPECT_FALSE(card->UnlockButton->activeSelf());
    EXPECT_EQ(card->state->text, "Equip");
    EXPECT_EQ(holder->CharacterPicked.get(), hero1);
    // No coins are left, so this press can succeed only if an owned card is not charged again.
    card->Pick();
    engine.Step();
    EXPECT_EQ(card->state->text, "Equipped");
    EXPECT_EQ(holder->CharacterPicked.get(), hero2);
    EXPECT_EQ(PersistentStore::Instance().GetInt(GlobalValue::ChoosenCharacterID, 0), 2);
}

TEST_F(ShopTest, TooFewCoinsChangeNothing) {
    MainMenu_ChracterChoose* card = AddCard(2, 500, hero2);
    engine.Step();
    // One coin below the price, the nearest amount that must be refused.
    GlobalValue::SetSavedCoins(499);
    card->Pick();
    EXPECT_EQ(GlobalValue::SavedCoins(), 499);
    EXPECT_FALSE(card->isUnlock);
    EXPECT_TRUE(card->UnlockButton->activeSelf());
    // The store is checked besides the flag in memory, because an unlock written there would come
    // back at the next launch.
    EXPECT_EQ(PersistentStore::Instance().GetInt("Character2", 0), 0);
}

TEST_F(ShopTest, TheEquippedCharacterIsReadBackOnTheNextLaunch) {
    MainMenu_ChracterChoose* card = AddCard(2, 0, hero2);
    // Makes the card owned without a purchase, so the single Pick below equips it. No holder
    // exists at that moment, which leaves the store as the only way the choice can reach the one
    // created later.
    card->unlockDefault = true;
    engine.Step();
    card->Pick();
    // A new run: a fresh holder reads the stored identity.
    CharacterHolder* holder = AddHolder();
    EXPECT_EQ(holder->CharacterPicked.get(), hero2);
    PersistentStore::Instance().SetInt(GlobalValue::ChoosenCharacterInstanceID, 12345);
    // Reads the store again on demand. An identity matching neither listed hero must clear the
    // earlier pick of hero2, not keep it.
    holder->GetPickedCharacter();
    EXPECT_EQ(holder->CharacterPicked.get(), nullptr);  // unknown: the placed hero plays
}

TEST_F(ShopTest, ASecondHolderGivesWayToTheFirst) {
    CharacterHolder* first = AddHolder();
    AddHolder();
    engine.Step();
    EXPECT_EQ(CharacterHolder::Instance.get(), first);
}

class ShopItemsTest : public ShopTest {
  protected:
    // Sets a life at 30 and a dart at 10. The step before returning lets the notice close its
    // panel, so a panel found open later was opened by a purchase.
    MainMenuShopItems* AddShop() {
        GameObject* panel = GameObject::Create("Panel");
        notEnough = GameObject::Create("NotEnough")->AddComponent<NotEnoughCoins>();
        notEnough->Panel = panel;
        auto* shop = GameObject::Create("Shop")->AddComponent<MainMenuShopItems>();
        shop->livePrice = 30;
        shop->bulletPrice = 10;
        engine.Step();
        return shop;
    }
    NotEnoughCoins* notEnough = nullptr;
};

TEST_F(ShopItemsTest, APurchaseWithoutEnoughCoinsOnlyOpensTheNotice) {
    MainMenuShopItems* shop = AddShop();
    EXPECT_FALSE(notEnough->Panel->activeSelf());
    // One coin short of the life price of 30.
    GlobalValue::SetSavedCoins(29);
    GlobalValue::SetSaveLives(2);
    shop->BuyLive();
    EXPECT_TRUE(notEnough->Panel->activeSelf());
    EXPECT_EQ(GlobalValue::SavedCoins(), 29);
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
}

TEST_F(ShopItemsTest, ALifeAndADartCostTheirPrices) {
    MainMenuShopItems* shop = AddShop();
    // Exactly 30 + 10, so the second purchase has to go through on its last 10 coins and end at 0.
    GlobalValue::SetSavedCoins(40);
    GlobalValue::SetSaveLives(2);
    GlobalValue::SetBullets(3);
    shop->BuyLive();
    shop->BuyBullet();
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    EXPECT_EQ(GlobalValue::SaveLives(), 3);
    EXPECT_EQ(GlobalValue::Bullets(), 4);
    EXPECT_FALSE(notEnough->Panel->activeSelf());
}

TEST_F(ShopItemsTest, UnlimitedDartsHideTheDartButtonAndReadMax) {
    // The defaults object must exist before the shop wakes, since the shop takes its life price of
    // 7 and the unlimited dart setting from it.
    auto* d = GameObject::Create("Defaults")->AddComponent<DefaultValue>();
    d->defaultBulletMax = true;
    d->livePrice = 7;
    GameObject* dartButton = GameObject::Create("DartButton");
    GameObject* o = GameObject::Create("Shop");
    o->SetActive(false);
    auto* shop = o->AddComponent<MainMenuShopItems>();
    shop->normalBtn = dartButton;
    shop->bulletTxt = GameObject::Create("Darts")->AddComponent<ui::Text>();
    o->SetActive(true);
    engine.Run(2);
    EXPECT_EQ(shop->livePrice, 7);
    EXPECT_FALSE(dartButton->activeSelf());
    EXPECT_EQ(shop->bulletTxt->text, "MAX");
}

// Stock and coins before and after one purchase. The name becomes part of the test name, so it
// must be unique and hold only letters, digits or underscores.
struct LiveCase {
    const char* name;
    int lives;
    int coins;
    int livesAfter;
    int coinsAfter;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one from ShopTest.
class ShopItemLivesTest : public ShopTest, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(ShopItemLivesTest, LivesSellBelowAHundredForEnoughCoins) {
    const LiveCase& c = GetParam();
    auto* item = GameObject::Create("Lives")->AddComponent<ShopItemUI>();
    item->itemType = ITEM_TYPE::buyLive;
    item->price = 100;
    item->rewarded = 5;
    GlobalValue::SetSaveLives(c.lives);
    GlobalValue::SetSavedCoins(c.coins);
    item->Buy();
    EXPECT_EQ(GlobalValue::SaveLives(), c.livesAfter);
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coinsAfter);
}

// The limit is tested before the sale and does not trim the result: 99 lives plus 5 gives 104, and
// 150 - 100 leaves 50 coins. At 100 lives nothing is sold or charged, and 99 coins miss the price
// by one.
INSTANTIATE_TEST_SUITE_P(Stock, ShopItemLivesTest,
                         ::testing::Values(LiveCase{"Buys", 99, 150, 104, 50},
                                           LiveCase{"Full", 100, 150, 100, 150},
                                           LiveCase{"TooPoor", 3, 99, 3, 99}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Fractions are cut off, not rounded: 125.4 is 2 * 60 + 5, and 59.9 stays 0:59 instead of becoming
// 1:00.
TEST(ShopItemWaitLabel, ShowsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(ShopItemUI::WaitLabel(125.4f), "2:05");
    EXPECT_EQ(ShopItemUI::WaitLabel(59.9f), "0:59");
    EXPECT_EQ(ShopItemUI::WaitLabel(600), "10:00");
}

TEST_F(ShopTest, WithoutAnAdvertisingManagerTheVideoItemSaysNoAds) {
    auto* item = GameObject::Create("Video")->AddComponent<ShopItemUI>();
    item->itemType = ITEM_TYPE::watchVideo;
    item->watchVideocontainer = GameObject::Create("Ready");
    item->rewardTimeCountDownTxt = GameObject::Create("Wait")->AddComponent<ui::Text>();
    item->priceTxt = GameObject::Create("Price")->AddComponent<ui::Text>();
    GlobalValue::SetSavedCoins(10);
    engine.Run(2);
    // With no advert to watch, a press must neither pay a reward nor take coins, so the 10 set
    // above remain.
    item->Buy();
    EXPECT_EQ(item->rewardTimeCountDownTxt->text, "No Ads");
    EXPECT_EQ(item->priceTxt->text, "FREE");
    EXPECT_FALSE(item->watchVideocontainer->activeSelf());
    EXPECT_EQ(GlobalValue::SavedCoins(), 10);
}

}  // namespace
}  // namespace df::test
