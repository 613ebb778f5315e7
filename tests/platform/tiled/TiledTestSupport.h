#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tiled/TiledMapLoader.h"

namespace df {

inline void PrintTo(const TiledPoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

inline void PrintTo(const TiledRect& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << "}";
}

// The fixture folder: maps, tilesets and the images and sounds they name.
inline const std::string kFixtures =
    std::string(DARTFALL_TEST_FIXTURES) + "/platform/tiled/fixtures/";

inline std::string TiledFixture(std::string_view name) {
    return kFixtures + std::string(name);
}

// Loads a fixture that must load without a single problem; a fatal failure otherwise, so call
// it under ASSERT_NO_FATAL_FAILURE.
inline void LoadTiledFixture(std::string_view name, TiledMap& out) {
    TiledMapLoader::Result result = TiledMapLoader::Load(TiledFixture(name));
    ASSERT_THAT(result.errors, ::testing::IsEmpty()) << name;
    ASSERT_TRUE(result.Ok()) << name;
    out = std::move(*result.map);
}

constexpr float kTiledTolerance = 1e-4f;

MATCHER_P2(PointNear, x, y,
           "is near (" + ::testing::PrintToString(x) + ", " + ::testing::PrintToString(y) + ")") {
    return std::fabs(arg.x - static_cast<float>(x)) < kTiledTolerance &&
           std::fabs(arg.y - static_cast<float>(y)) < kTiledTolerance;
}

inline std::vector<::testing::Matcher<TiledPoint>> PointsNear(
    const std::vector<TiledPoint>& points) {
    std::vector<::testing::Matcher<TiledPoint>> matchers;
    for (const TiledPoint& point : points) {
        matchers.push_back(PointNear(point.x, point.y));
    }
    return matchers;
}

}  // namespace df
