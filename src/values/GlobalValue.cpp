/*
 * Gives typed access to saved progress through one store, with a fallback for each key that is
 * absent, and holds the run's in-memory values. Those values steer some of the stored reads:
 * normalBulletLimited caps what Bullets() returns, and levelPlaying picks the level for the scroll
 * calls that take only a scroll id, so both must be set before such calls. SeedFirstRun writes the
 * starting darts and lives once, guarded by a stored flag.
 */
#include "values/GlobalValue.h"

#include <limits>

#include "platform/core/Mathf.h"
#include "platform/store/PersistentStore.h"
#include "values/DefaultValue.h"

namespace df {
namespace {

constexpr int kDefaultLevelPlaying = -1;
constexpr int kDefaultBulletLimit = 6;
constexpr int kAbsentLives = 6;
constexpr int kAbsentBullets = 3;
constexpr int kAbsentLevelHighest = 1;

const std::string kSaveLives = "SaveLives";
const std::string kBullets = "Bullets";
const std::string kScroll = "Scroll";
const std::string kLevelHighest = "LevelHighest";
const std::string kIsSetDefaultValue = "isSetDefaultValue";
const std::string kIsOpenRateButton = "isOpenRateButton";
const std::string kAteScroll = "AteScroll";

PersistentStore& Store() {
    return PersistentStore::Instance();
}

// Flags read as true only when they hold exactly 1.
bool ReadFlag(const std::string& key) {
    return Store().GetInt(key, 0) == 1;
}

}  // namespace

int GlobalValue::levelPlaying = kDefaultLevelPlaying;
int GlobalValue::normalBulletLimited = kDefaultBulletLimit;
bool GlobalValue::isSound = true;
bool GlobalValue::isMusic = true;

void GlobalValue::ResetRunValues() {
    levelPlaying = kDefaultLevelPlaying;
    normalBulletLimited = kDefaultBulletLimit;
    isSound = true;
    isMusic = true;
}

// On overflow the sign of b gives the direction, since a sum can only leave the int range when
// both operands have the same sign. The maximum plus 1 stays the maximum, and the minimum plus -1
// stays the minimum.
int GlobalValue::SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) {
        return sum;
    }
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

void GlobalValue::AddSavedCoins(int amount) {
    SetSavedCoins(SaturatingAdd(SavedCoins(), amount));
}

void GlobalValue::AddSaveLives(int amount) {
    SetSaveLives(SaturatingAdd(SaveLives(), amount));
}

int GlobalValue::SavedCoins() {
    const DefaultValue* d = DefaultValue::Instance.get();
    // The fallback applies only while no balance is stored. Without a DefaultValue, adding 1 coin
    // to an absent balance stores 100000.
    return Store().GetInt(Coins, d ? d->defaultCoin : kCoinsWithoutMenus);
}
void GlobalValue::SetSavedCoins(int coins) {
    Store().SetInt(Coins, coins);
}

int GlobalValue::SaveLives() {
    return Store().GetInt(kSaveLives, kAbsentLives);
}
void GlobalValue::SetSaveLives(int lives) {
    // Lives are floored on write, so adding -3 to 2 lives stores 0.
    Store().SetInt(kSaveLives, Mathf::Max(0, lives));
}

int GlobalValue::Bullets() {
    // The cap is applied on read and leaves the stored number alone: a stored kUnlimited reads as
    // 6 under the launch limit, and as more once normalBulletLimited is raised.
    return Mathf::Clamp(Store().GetInt(kBullets, kAbsentBullets), 0, normalBulletLimited);
}
void GlobalValue::SetBullets(int bullets) {
    Store().SetInt(kBullets, bullets);
}

int GlobalValue::Scroll() {
    return Store().GetInt(kScroll, 0);
}
void GlobalValue::SetScroll(int scrolls) {
    Store().SetInt(kScroll, scrolls);
}

int GlobalValue::LevelHighest() {
    return Store().GetInt(kLevelHighest, kAbsentLevelHighest);
}
void GlobalValue::SetLevelHighest(int level) {
    Store().SetInt(kLevelHighest, level);
}

bool GlobalValue::isSetDefaultValue() {
    return ReadFlag(kIsSetDefaultValue);
}
void GlobalValue::SetIsSetDefaultValue(bool value) {
    Store().SetInt(kIsSetDefaultValue, value ? 1 : 0);
}
bool GlobalValue::isOpenRateButton() {
    return ReadFlag(kIsOpenRateButton);
}
void GlobalValue::SetIsOpenRateButton(bool value) {
    Store().SetInt(kIsOpenRateButton, value ? 1 : 0);
}

std::string GlobalValue::ScrollKey(int level, int scrollID) {
    // Level 3 with scroll 2 gives "AteScroll32". Marks already stored are found by this exact
    // text, so a change of format would lose them.
    return kAteScroll + std::to_string(level) + std::to_string(scrollID);
}

void GlobalValue::SetScrollLevelAte(int scrollID) {
    Store().SetInt(ScrollKey(levelPlaying, scrollID), 1);
}

bool GlobalValue::IsScrollLevelAte(int scrollID) {
    return IsScrollLevelAte(levelPlaying, scrollID);
}

bool GlobalValue::IsScrollLevelAte(int level, int scrollID) {
    return Store().GetInt(ScrollKey(level, scrollID), 0) == 1;
}

void GlobalValue::SeedFirstRun() {
    if (isSetDefaultValue()) {
        return;
    }
    // The flag is set before the lookup, so a first run without a DefaultValue also counts as
    // seeded; lives and darts then read from the absent-key constants.
    SetIsSetDefaultValue(true);
    const DefaultValue* d = DefaultValue::Instance.get();
    if (!d) {
        return;
    }
    SetBullets(d->defaultBulletMax ? kUnlimited : d->defaultBullet);
    SetSaveLives(d->defaultLives);
}

}  // namespace df
