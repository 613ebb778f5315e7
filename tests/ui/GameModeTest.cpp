#include "ui/GameMode.h"

#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Settings.h"
#include "platform/store/PersistentStore.h"

namespace df::test {
namespace {

// The store page is an outside address, so it comes from the settings and not from the
// shipped template the run's settings object is placed from.
TEST(GameModeTest, TheStorePageComesFromTheSettings) {
    PersistentStore::Instance().DeleteAll();
    Application::Reset();
    Settings::Use({{"links", {{"storePage", "https://store.example/dartfall"}}}});
    Engine engine;
    const GameObject* objects = Resources::LoadTemplate("templates/session/PersistentObjects");
    ASSERT_NE(objects, nullptr);
    engine.Instantiate(*objects, Vector3::zero(), Quaternion::identity());
    ASSERT_TRUE(GameMode::Instance);
    GameMode::Instance->OpenStoreLink();
    EXPECT_EQ(Application::lastOpenedURL(), "https://store.example/dartfall");
    Settings::SetUserDirectory("");
    Application::Reset();
    PersistentStore::Instance().DeleteAll();
}

}  // namespace
}  // namespace df::test
