#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/SpriteAtlas.h"

namespace df::test {

inline const std::string kMapFixtures =
    std::string(DARTFALL_TEST_FIXTURES) + "/platform/maps/fixtures";

// The fixture folder is the only content root, so every template a map names is one of ours.
class MapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::SetRoots({kMapFixtures});
        SpriteAtlas::ClearCache();
    }
    void TearDown() override {
        Resources::SetRoots({DARTFALL_CONTENT_DIR, DARTFALL_GENERATED_DIR});
        SpriteAtlas::ClearCache();
    }

    // A map that must load without a problem; nullptr (and a failure) otherwise.
    static const GameObject* LoadMap(const std::string& path) {
        std::vector<std::string> errors;
        const GameObject* map = Resources::LoadTemplate(path, errors);
        EXPECT_THAT(errors, ::testing::IsEmpty()) << path;
        return map;
    }

    static GameObject* Child(const GameObject& parent, const std::string& name) {
        for (Transform* t : parent.transform().children()) {
            if (t->gameObject()->name() == name) {
                return t->gameObject();
            }
        }
        return nullptr;
    }

    Engine engine;
};

// The axis-aligned bounds of some points: enough to say where a shape is without fixing how
// the placer splits or merges it.
struct Bounds {
    float left = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();

    void Add(float x, float y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

constexpr float kMapTolerance = 1e-4f;

MATCHER_P4(BoundsNear, left, bottom, right, top, "") {
    return std::fabs(arg.left - static_cast<float>(left)) < kMapTolerance &&
           std::fabs(arg.bottom - static_cast<float>(bottom)) < kMapTolerance &&
           std::fabs(arg.right - static_cast<float>(right)) < kMapTolerance &&
           std::fabs(arg.top - static_cast<float>(top)) < kMapTolerance;
}

inline void PrintTo(const Bounds& b, std::ostream* out) {
    *out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

}  // namespace df::test
