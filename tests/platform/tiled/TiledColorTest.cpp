/*
 * Feeds a table of strings to TiledColor::Parse and checks its return value, comparing the
 * resulting colour only for rows marked ok.
 */
#include <gtest/gtest.h>

#include "platform/tiled/TiledColor.h"

namespace df {
namespace {

struct ColorCase {
    const char* text;
    bool ok;
    TiledColor color;
};

class TiledColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(TiledColorTest, ReadsBothSpellings) {
    const ColorCase& c = GetParam();
    TiledColor color;
    EXPECT_EQ(TiledColor::Parse(c.text, color), c.ok);
    if (c.ok) {
        EXPECT_EQ(color, c.color);
    }
}

// Eight digits put alpha first: "#00FF00ff" reads as alpha 00, red FF, green 00, blue ff, hence
// {1, 0, 1, 0}. Six digits give an alpha of 1.
INSTANTIATE_TEST_SUITE_P(Cases, TiledColorTest,
                         ::testing::Values(ColorCase{"#ff0000", true, {1, 0, 0, 1}},
                                           ColorCase{"#00FF00ff", true, {1, 0, 1, 0}},
                                           ColorCase{"#000000ff", true, {0, 0, 1, 0}},
                                           ColorCase{"ff0000", false, {}},
                                           ColorCase{"#ff00", false, {}},
                                           ColorCase{"#gg0000", false, {}},
                                           ColorCase{"", false, {}}));

}  // namespace
}  // namespace df
