/*
 * Passes engine events on to the persistent store and draws a warning strip while saving fails.
 * The store is held by reference and flushed in the destructor, so it must outlive this system.
 */
#include "platform/runtime/StoreSystem.h"

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/Rect.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/PersistentStore.h"

namespace df {

StoreSystem::~StoreSystem() {
    store_.Flush();
}

void StoreSystem::OnRender() {
    RenderSystem* render = RenderSystem::Get();
    // The banner needs a render system that is drawing this frame; otherwise it is skipped.
    if (!store_.SaveFailing() || render == nullptr || !render->drawingThisFrame()) {
        return;
    }
    // A dark red strip along the bottom edge of the canvas.
    const Rect strip{0, RenderSystem::kCanvasHeight - kBannerHeight, RenderSystem::kCanvasWidth,
                     kBannerHeight};
    render->DrawRect(strip, Color(0.45f, 0.05f, 0.05f, 0.85f));
    render->DrawText(store_.DiskFull() ? kDiskFullBanner : kSaveFailingBanner, strip,
                     kBannerFontSize, Color::white(), TextAlign::MiddleCenter, true);
}

void StoreSystem::OnFrameEnd() {
    store_.Tick(Engine::Current().realtimeSinceStartup());
}

void StoreSystem::OnSceneUnloading() {
    // Flushing comes first so that pending writes go out before the backup is made.
    store_.Flush();
    store_.Backup();
}

void StoreSystem::FlushNow() {
    store_.Flush();
}

}  // namespace df
