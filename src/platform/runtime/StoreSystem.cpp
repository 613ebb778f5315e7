#include "platform/runtime/StoreSystem.h"

#include "platform/core/Engine.h"
#include "platform/store/PersistentStore.h"

namespace df {

StoreSystem::~StoreSystem() {
    store_.Flush();
}

void StoreSystem::OnFrameEnd() {
    store_.Tick(Engine::Current().realtimeSinceStartup());
}

void StoreSystem::OnSceneUnloading() {
    store_.Flush();
    store_.Backup();
}

void StoreSystem::FlushNow() {
    store_.Flush();
}

}  // namespace df
