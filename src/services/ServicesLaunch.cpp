/*
 * Brings the ad network and the game services into the engine through hooks that are registered
 * during static initialization. Startup and the content check read the same configurations, but
 * startup logs the problems found while the check hands them back to its caller.
 */
#include "services/ServicesLaunch.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/runtime/GameHooks.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/GameServices.h"
#include "platform/store/PersistentStore.h"

namespace df {

void ServicesLaunch::Startup(Engine& engine) {
    // The store was opened in the data directory before the engine started; the user's
    // settings file sits beside it.
    const auto& store = PersistentStore::Instance().Path();
    // Has to come before the FromSettings calls below, so that they can see the user's file.
    if (!store.empty()) {
        Settings::SetUserDirectory(store.parent_path().string());
    }
    std::vector<std::string> problems;
    auto ads = std::make_unique<AdNetwork>(AdNetwork::Config::FromSettings(&problems));
    auto services = std::make_unique<GameServices>(GameServices::Config::FromSettings(&problems));
    // Problems do not stop the start: both systems are added afterwards in any case.
    for (const std::string& p : problems) {
        Log::Warning(p);
    }
    engine.AddSystem(std::move(ads));
    engine.AddSystem(std::move(services));
}

void ServicesLaunch::CheckSettings(std::vector<std::string>& problems) {
    Settings::Check(problems);
    // The returned configuration is dropped; only the problems it appends matter here.
    AdNetwork::Config::FromSettings(&problems);
    GameServices::Config::FromSettings(&problems);
}

void ServicesLaunch::Register() {
    GameHooks::AddStartup(&ServicesLaunch::Startup);
    GameHooks::AddContentCheck("settings", &ServicesLaunch::CheckSettings);
}

namespace {
const bool kRegistered [[maybe_unused]] = [] {
    ServicesLaunch::Register();
    return true;
}();
}  // namespace

}  // namespace df
