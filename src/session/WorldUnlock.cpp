/*
 * Works out which world a won level opens and records it in the persistent store, writing only
 * when that raises the stored value.
 */
#include "session/WorldUnlock.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/store/PersistentStore.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
// With nothing stored, world 1 counts as reached.
constexpr int kAbsentWorldReached = 1;
}  // namespace

int WorldUnlock::OpenedBy(int level) {
    if (level <= 0 || level % kLevelsPerWorld != 0) {
        return 0;
    }
    // Level 10 gives 2 and level 20 gives 3; level 30 gives 4, which is past kWorlds, so it opens
    // nothing.
    const int next = level / kLevelsPerWorld + 1;
    return next <= kWorlds ? next : 0;
}

void WorldUnlock::AfterWin(int level) {
    const int opened = OpenedBy(level);
    if (opened == 0) {
        return;
    }
    PersistentStore& store = PersistentStore::Instance();
    // Winning level 10 again with 3 stored leaves the 3 in place.
    if (store.GetInt(GlobalValue::WorldReached, kAbsentWorldReached) >= opened) {
        return;
    }
    store.SetInt(GlobalValue::WorldReached, opened);
    Log::Info("World " + std::to_string(opened) + " opened");
}

}  // namespace df
