#pragma once

namespace df {

// Winning a world's last level opens the next world on the world chooser. The stored value
// only grows: an unlock-all (the largest int) or a world already open stays as it is.
class WorldUnlock {
  public:
    static constexpr int kLevelsPerWorld = 10;
    static constexpr int kWorlds = 3;

    // The world a won `level` opens, or 0 when it is not the last level of a world that has
    // another after it.
    static int OpenedBy(int level);
    // Stores the world `level` opens under "WorldReached" when it is higher than the stored one.
    static void AfterWin(int level);
};

}  // namespace df
