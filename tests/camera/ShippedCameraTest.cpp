#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "ShippedTemplate.h"
#include "camera/CameraFX.h"
#include "camera/CameraFX_Shake.h"
#include "enemies/EnemyFixture.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"

namespace df::test {
namespace {

// The roots of a shipped scene file, made as the scene makes them: those named in `only`, or all.
std::vector<GameObject*> MakeShippedScene(const std::string& name,
                                          const std::vector<std::string>& only = {}) {
    LoadedFile scene;
    std::vector<std::string> errors;
    SceneLoader::LoadScene(std::string(DARTFALL_CONTENT_DIR) + "/scenes/" + name + ".json", scene,
                           errors);
    EXPECT_THAT(errors, ::testing::IsEmpty());
    std::vector<GameObject*> made;
    for (const auto& root : scene.roots) {
        if (only.empty() || std::find(only.begin(), only.end(), root->name()) != only.end()) {
            made.push_back(Engine::Current().Instantiate(*root, root->transform().position(),
                                                         root->transform().rotation()));
        }
    }
    return made;
}

class ShippedLevelCameraTest : public EnemyWorld {};

// The level scene's camera is the one every shake reaches: one second, then it is still.
TEST_F(ShippedLevelCameraTest, ShakesReachTheLevelCamera) {
    Floor();
    MakeHero({0, 0});
    const std::vector<GameObject*> made = MakeShippedScene("Playing", {"Main Camera"});
    ASSERT_EQ(made.size(), 1u);
    GameObject* cam = made.front();
    Begin();
    ASSERT_TRUE(CameraFX::CurrentCamera);
    EXPECT_EQ(CameraFX::CurrentCamera->gameObject(), cam);
    CameraFX_Shake* shake = CameraFX::EarthQuakeShake();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->gameObject(), cam);
    StepSeconds(1.1f);
    EXPECT_EQ(cam->GetComponent<CameraFX_Shake>(), nullptr);
}

// The showcase has no level camera: its camera eases over to frame the hero from further
// back, and its view slowly breathes in and out.
TEST(ShippedShowcaseCameraTest, TracksTheHeroAndBreathes) {
    Engine engine;
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.scenes().LoadNow(std::string(DARTFALL_CONTENT_DIR) + "/scenes/Showcase.json",
                                        errors))
        << ::testing::PrintToString(errors);
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const GameObject* heroLook = GameObject::Find("Hero");
    ASSERT_NE(heroLook, nullptr);
    float largest = 0;
    for (int frame = 0; frame < 240; ++frame) {
        engine.Step();
        largest = std::max(largest, cam->orthographicSize);
    }
    const Vector3 at = cam->transform()->position();
    const Vector3 hero = heroLook->transform().position();
    EXPECT_NEAR(at.x, hero.x + 1, 0.05f);
    EXPECT_NEAR(at.y, hero.y, 0.05f);
    EXPECT_NEAR(at.z, -15, 0.05f);
    EXPECT_GT(largest, 4.4f);
    engine.Run(240);
    EXPECT_LT(cam->orthographicSize, 4.1f) << "the view did not breathe back in";
}

}  // namespace
}  // namespace df::test
