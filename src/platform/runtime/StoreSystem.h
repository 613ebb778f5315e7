#pragma once

#include "platform/core/EngineSystem.h"

namespace df {

class PersistentStore;

// Keeps the persistent store on disk: a flush at most 2 s after a write, a flush and a backup
// at every scene switch, and a flush when the run ends. While saving fails it shows a banner
// over everything else, so the player knows progress is not being kept.
class StoreSystem : public EngineSystem {
  public:
    static constexpr const char* kDiskFullBanner = "Progress cannot be saved: disk full";
    static constexpr const char* kSaveFailingBanner = "Progress cannot be saved";

    explicit StoreSystem(PersistentStore& store) : store_(store) {}
    ~StoreSystem() override;
    void OnRender() override;
    void OnFrameEnd() override;
    void OnSceneUnloading() override;
    // Pause and loss of focus flush too.
    void FlushNow();

  private:
    static constexpr float kBannerHeight = 40;
    static constexpr int kBannerFontSize = 22;

    PersistentStore& store_;
};

}  // namespace df
