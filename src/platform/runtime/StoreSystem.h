#pragma once

#include "platform/core/EngineSystem.h"

namespace df {

class PersistentStore;

// Keeps the persistent store on disk: a flush at most 2 s after a write, a flush and a backup
// at every scene switch, and a flush when the run ends.
class StoreSystem : public EngineSystem {
  public:
    explicit StoreSystem(PersistentStore& store) : store_(store) {}
    ~StoreSystem() override;
    void OnFrameEnd() override;
    void OnSceneUnloading() override;
    // Pause and loss of focus flush too.
    void FlushNow();

  private:
    PersistentStore& store_;
};

}  // namespace df
