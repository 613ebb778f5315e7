#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/FlashScene.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

// The shipped opening scene from its first frame to the home screen: what its bar shows on
// every frame it is on screen.
TEST(OpeningSceneTest, TheLoadingBarFillsWithTheLoadsProgress) {
    PersistentStore::Instance().DeleteAll();
    GlobalValue::ResetRunValues();
    Engine engine;
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.scenes().LoadBuildList(errors));
    ASSERT_TRUE(engine.scenes().LoadNow("Opening", errors)) << errors.front();
    FlashScene* flash = engine.FindObjectOfType<FlashScene>();
    ASSERT_NE(flash, nullptr);
    ASSERT_TRUE(flash->slider);
    ASSERT_TRUE(flash->slider->fill);
    std::vector<float> fills;
    std::vector<std::string> labels;
    for (int i = 0; i < 20 * 60 && SceneManager::GetActiveScene().name == "Opening"; ++i) {
        fills.push_back(flash->slider->fill->fillAmount);
        labels.push_back(flash->progressText ? flash->progressText->text : "");
        engine.Step();
    }
    ASSERT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front(), 0);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    // The bar is seen part-full and then full before the home screen takes over, for long
    // enough to be read.
    const auto partFull =
        std::count_if(fills.begin(), fills.end(), [](float f) { return f > 0.05f && f < 0.95f; });
    const auto full = std::count_if(fills.begin(), fills.end(), [](float f) { return f >= 1; });
    EXPECT_GE(partFull, 30) << "frames with the bar part-full";
    EXPECT_GE(full, 1);
    EXPECT_EQ(labels.back(), "100%");
}

}  // namespace
}  // namespace df::test
