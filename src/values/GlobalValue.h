#pragma once

#include <string>

namespace df {

// The run's process-wide values and typed access to the persisted progress. Every read goes
// to the store; nothing is cached here.
class GlobalValue {
  public:
    // Run-time values, reset at every launch.
    static int levelPlaying;
    static int normalBulletLimited;
    static bool isSound;
    static bool isMusic;

    // Key names.
    static inline const std::string WorldReached = "WorldReached";
    static inline const std::string Coins = "Coins";
    static inline const std::string Character = "Character";
    static inline const std::string ChoosenCharacterID = "choosenCharacterID";
    static inline const std::string ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";

    static constexpr int kCoinsWithoutMenus = 99999;
    static constexpr int kUnlimited = 2147483647;

    // a + b held to the int range: a balance near the top stays there instead of wrapping.
    static int SaturatingAdd(int a, int b);

    static int SavedCoins();
    static void SetSavedCoins(int coins);
    // Every addition to coins and lives goes through these, never a plain `+`.
    static void AddSavedCoins(int amount);
    static void AddSaveLives(int amount);
    static int SaveLives();
    static void SetSaveLives(int lives);
    // Reads clamp to [0, normalBulletLimited]; writes store the value as given.
    static int Bullets();
    static void SetBullets(int bullets);
    static int Scroll();
    static void SetScroll(int scrolls);
    static int LevelHighest();
    static void SetLevelHighest(int level);
    static bool isSetDefaultValue();
    static void SetIsSetDefaultValue(bool value);
    static bool isOpenRateButton();
    static void SetIsOpenRateButton(bool value);

    static void SetScrollLevelAte(int scrollID);
    static bool IsScrollLevelAte(int scrollID);
    static bool IsScrollLevelAte(int level, int scrollID);
    static std::string ScrollKey(int level, int scrollID);

    // The first-run rule: seeds darts and lives once, from DefaultValue when there is one.
    static void SeedFirstRun();
    // Back to the launch values (tests; a new run).
    static void ResetRunValues();
};

}  // namespace df
