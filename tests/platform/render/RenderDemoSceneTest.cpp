// The demo scene loads cleanly and draws the generated art.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/RenderTestSupport.h"

namespace df {
namespace {

class RenderDemoSceneTest : public test::RenderTest {};

TEST_F(RenderDemoSceneTest, LoadsWithoutErrorsAndDrawsItsArt) {
    if (Resources::Resolve("art/heroes", {".json"}).empty()) {
        GTEST_SKIP() << "the generated art is not built";
    }
    engine_->DestroyImmediate(camera_->gameObject());  // the scene brings its own
    LoadedFile file;
    std::vector<std::string> errors;
    const std::string path = Resources::Resolve("scenes/RenderDemo", {".json"});
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(SceneLoader::LoadScene(path, file, errors));
    EXPECT_THAT(errors, ::testing::IsEmpty());
    std::vector<const GameObject*> roots;
    for (const auto& r : file.roots) {
        roots.push_back(r.get());
    }
    engine_->InstantiateScene(roots);
    engine_->Run(30);  // let the sparkles fly
    const Image img = Shot();
    // Set DARTFALL_RENDER_DEMO_SHOT to a file name to look at the frame.
    if (const char* keep = std::getenv("DARTFALL_RENDER_DEMO_SHOT")) {
        std::string error;
        img.Save(keep, error);
    }
    // The ground runs along the bottom of the view, the sky stays the camera's colour at the
    // top corner is covered by the backdrop: no pixel row is left plain.
    int plain = 0;
    const Image::Pixel sky{0x6F, 0xA8, 0xDC, 255};
    for (int y = 0; y < 720; y += 8) {
        for (int x = 0; x < 1280; x += 8) {
            plain += img.At(x, y) == sky;
        }
    }
    EXPECT_LT(plain, 160 * 90 / 2);
}

}  // namespace
}  // namespace df
