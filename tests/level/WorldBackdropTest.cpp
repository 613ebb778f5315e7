/*
 * Checks that a backdrop piece placed in a level changes the far and middle picture layers and the
 * sky colour of the shipped level scene, and that the desert maps contain that piece. The engine
 * tests take just the camera root out of the scene file, place the piece and step once before
 * reading the result. Sprites are compared by address with what the same reference resolves to.
 * The last test needs no engine and reads the map files directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ShippedTemplate.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "level/WorldBackdrop.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/ScrollingQuad.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

// The reference joins an asset path and a picture name with '#'. The returned pointer is not owned
// by the caller and outlives the local SpriteRef.
const Sprite* ResolvedBackdrop(const std::string& ref) {
    std::string error;
    const SpriteRef s = SpriteRef::Resolve(ref, error);
    EXPECT_TRUE(error.empty()) << error;
    return s.sprite;
}

// The level scene's camera with its backdrop layers, as the level scene makes it.
GameObject* PlaceShippedLevelCamera() {
    // Needs a live engine, because the copy is made through the current one. The loaded scene goes
    // away on return, and the copy stays with the engine.
    LoadedFile scene;
    std::vector<std::string> errors;
    SceneLoader::LoadScene(std::string(DARTFALL_CONTENT_DIR) + "/scenes/Playing.json", scene,
                           errors);
    EXPECT_THAT(errors, ::testing::IsEmpty());
    for (const auto& root : scene.roots) {
        // Looks at the root objects themselves, so a camera held by a child would not be found.
        if (root->GetComponent<Camera>()) {
            return Engine::Current().Instantiate(*root, Vector3::zero(), Quaternion::identity());
        }
    }
    ADD_FAILURE() << "the level scene has no camera";
    return nullptr;
}

// Null means either that no such object exists or that it has no ScrollingQuad.
const ScrollingQuad* BackdropLayer(const std::string& name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<ScrollingQuad>() : nullptr;
}

TEST(WorldBackdropTest, TheDesertPieceDressesTheLevelSceneInDunesAndAPaleSky) {
    Engine engine;
    GameObject* camera = PlaceShippedLevelCamera();
    ASSERT_NE(camera, nullptr);
    engine.Step();
    // Taken before the piece is placed, because the piece overwrites the camera's colour.
    const Color forestSky = camera->GetComponent<Camera>()->backgroundColor;
    ASSERT_NE(BackdropLayer("Backdrop Far"), nullptr);
    ASSERT_NE(BackdropLayer("Backdrop Mid"), nullptr);
    // Without this starting check, a scene already dressed in desert art would pass the later
    // ones.
    EXPECT_EQ(BackdropLayer("Backdrop Far")->sprite.sprite,
              ResolvedBackdrop("art/backgrounds_forest#far"));

    ASSERT_NE(PlaceShippedTemplate("templates/level/DesertBackdrop", {3, 3}), nullptr);
    engine.Step();
    EXPECT_EQ(BackdropLayer("Backdrop Far")->sprite.sprite,
              ResolvedBackdrop("art/backgrounds_desert#far"));
    EXPECT_EQ(BackdropLayer("Backdrop Mid")->sprite.sprite,
              ResolvedBackdrop("art/backgrounds_desert#mid"));
    const Color sky = camera->GetComponent<Camera>()->backgroundColor;
    EXPECT_NE(sky.b, forestSky.b);
    // Pale and warm: more red than blue.
    EXPECT_GT(sky.r, sky.b);
    EXPECT_GT(sky.b, 0.6f);
}

TEST(WorldBackdropTest, WithoutTheLayersItNamesWhatIsMissingAndLeavesTheSceneAlone) {
    // Created before the engine so that warnings from the very first step are caught.
    LogCapture log;
    Engine engine;
    GameObject* piece = PlaceShippedTemplate("templates/level/DesertBackdrop", {0, 0});
    ASSERT_NE(piece, nullptr);
    // No camera is placed here, so both layers are absent. One warning is expected for each, which
    // shows that the search goes on after the first one fails.
    engine.Step();
    EXPECT_EQ(log.Count(Log::Level::Warning,
                        "DesertBackdrop: no backdrop layer \"Backdrop Far\" in the scene"),
              1);
    EXPECT_EQ(log.Count(Log::Level::Warning,
                        "DesertBackdrop: no backdrop layer \"Backdrop Mid\" in the scene"),
              1);
}

// The scene carries the Forest's backdrop; a Desert level that forgot the piece would show it.
TEST(WorldBackdropTest, EveryDesertLevelPlacesTheDesertBackdrop) {
    const fs::path folder = fs::path(DARTFALL_CONTENT_DIR) / "LevelMap" / "Final Level";
    int desert = 0;
    // Level numbers with no file are skipped, and the count at the end makes sure that at least
    // one map was read.
    for (int level = 11; level <= 19; ++level) {
        const fs::path file = folder / ("Level Map " + std::to_string(level) + ".tmj");
        if (!fs::exists(file)) {
            continue;
        }
        std::ifstream in(file);
        const nlohmann::json map = nlohmann::json::parse(in);
        int placed = 0;
        for (const auto& layer : map["layers"]) {
            // Layers without an object list, such as tile layers, fall back to an empty array and
            // add nothing.
            for (const auto& o : layer.value("objects", nlohmann::json::array())) {
                placed += o.value("type", "") == "templates/level/DesertBackdrop";
            }
        }
        // Exactly one is required, so a map that places the piece twice fails as well.
        EXPECT_EQ(placed, 1) << file.filename();
        ++desert;
    }
    EXPECT_GT(desert, 0);
}

}  // namespace
}  // namespace df::test
