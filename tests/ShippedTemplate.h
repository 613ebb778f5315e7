#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "pool/SpawnSystemHelper.h"

namespace df::test {

// Places a template of the shipped content the way the map placer does: loaded by its path,
// instantiated at `at`. A template that does not load fails the test and gives nullptr.
inline GameObject* PlaceShippedTemplate(const std::string& path, Vector2 at) {
    std::vector<std::string> errors;
    const GameObject* t = Resources::LoadTemplate(path, errors);
    EXPECT_THAT(errors, ::testing::IsEmpty()) << path;
    if (!t) {
        ADD_FAILURE() << path << " does not load";
        return nullptr;
    }
    return Engine::Current().Instantiate(*t, {at.x, at.y, 0}, Quaternion::identity());
}

// The object pool of the shipped level scene, preloaded as a level starts it (after the next
// frame's Start); nullptr (and a failure) when the scene holds none.
inline GameObject* StartShippedLevelPool() {
    LoadedFile scene;
    std::vector<std::string> errors;
    SceneLoader::LoadScene(std::string(DARTFALL_CONTENT_DIR) + "/scenes/Playing.json", scene,
                           errors);
    EXPECT_THAT(errors, ::testing::IsEmpty());
    for (const auto& root : scene.roots) {
        if (root->GetComponent<SpawnSystemHelper>()) {
            return Engine::Current().Instantiate(*root, Vector3::zero(), Quaternion::identity());
        }
    }
    ADD_FAILURE() << "the level scene has no object pool";
    return nullptr;
}

}  // namespace df::test
