/*
 * Checks tile maps by filling a grid, rendering it and reading pixels at world positions. Tiles
 * get in either directly through SetTile, whose rows count up from the bottom, or from a palette
 * and a flat list of cells, whose rows count down from the top. Cells are one world unit wide and
 * high, starting at the object's position.
 */
#include "platform/render/TilemapRenderer.h"

#include <gtest/gtest.h>

#include "ContentRoot.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/RenderTestSupport.h"

namespace df {
namespace {

using test::kBlue;
using test::kGreen;
using test::kMagenta;
using test::kRed;
using test::kYellow;

class TilemapRendererTest : public test::RenderTest {
  protected:
    // The position is the grid's lower left corner. With the origin at (-2, -1), cell (2, 1)
    // covers x from 0 to 1 and y from 0 to 1.
    TilemapRenderer* MakeMap(int w, int h, Vector3 at) {
        GameObject* o = GameObject::Create("Tiles");
        o->transform().SetPosition(at);
        auto* map = o->AddComponent<TilemapRenderer>();
        map->SetGrid(w, h);
        return map;
    }
    const Image::Pixel black_{0, 0, 0, 255};
};

TEST_F(TilemapRendererTest, DrawsEachCellFromTheBottomLeftWithFlipsAndColour) {
    TilemapRenderer* map = MakeMap(3, 2, {-2, -1, 0});
    map->SetTile(0, 0, {Frame("red")});
    map->SetTile(1, 0, {Frame("green")});
    map->SetTile(2, 1, {Frame("blue")});
    map->SetTile(0, 1, {Frame("split"), true});                // flipped: magenta | yellow
    map->SetTile(1, 1, {Frame("split"), false, false, true});  // diagonal: yellow above magenta
    Image img = Shot();
    EXPECT_EQ(AtWorld(img, -1.5f, -0.5f), kRed);
    EXPECT_EQ(AtWorld(img, -0.5f, -0.5f), kGreen);
    // Cell (2, 0) was never set and stays background.
    EXPECT_EQ(AtWorld(img, 0.5f, -0.5f), black_);
    EXPECT_EQ(AtWorld(img, 0.5f, 0.5f), kBlue);
    EXPECT_EQ(AtWorld(img, -1.75f, 0.5f), kMagenta);
    EXPECT_EQ(AtWorld(img, -1.25f, 0.5f), kYellow);
    EXPECT_EQ(AtWorld(img, -0.5f, 0.75f), kYellow);
    EXPECT_EQ(AtWorld(img, -0.5f, 0.25f), kMagenta);
    // The tint and alpha apply to every tile (dark rooms fade whole maps).
    map->color = Color(1, 1, 1, 0);
    img = Shot();
    EXPECT_EQ(AtWorld(img, -1.5f, -0.5f), black_);
    // Tiles faded to nothing still count: five were set.
    EXPECT_EQ(map->tileCount(), 5);
}

TEST_F(TilemapRendererTest, OnlyCellsInTheViewAreSent) {
    TilemapRenderer* map = MakeMap(400, 100, {-200, -50, 0});
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 400; ++x) {
            // A chequered pattern shows whether culling keeps each tile in its place. World (0.5,
            // 0.5) is cell (200, 50), whose even sum gives green; (-8.5, 4.5) is cell (191, 54),
            // whose sum 245 is odd and gives red.
            map->SetTile(x, y, {Frame((x + y) % 2 ? "red" : "green")});
        }
    }
    const Image img = Shot();
    // The view is 17.8 x 10 units: about 19 x 11 cells with the margin.
    EXPECT_GT(map->lastDrawnTiles(), 17 * 10);
    EXPECT_LT(map->lastDrawnTiles(), 21 * 13);
    EXPECT_EQ(AtWorld(img, 0.5f, 0.5f), kGreen);
    EXPECT_EQ(AtWorld(img, 1.5f, 0.5f), kRed);
    EXPECT_EQ(AtWorld(img, -8.5f, 4.5f), kRed);
}

TEST_F(TilemapRendererTest, NeighbouringTilesLeaveNoGapAtAnyCameraOffset) {
    TilemapRenderer* map = MakeMap(20, 1, {-10, -0.5f, 0});
    for (int x = 0; x < 20; ++x) {
        map->SetTile(x, 0, {Frame("red")});
    }
    // Fractions of a pixel put tile edges between canvas pixels.
    for (int step = 0; step < 24; ++step) {
        // At 72 pixels per unit a step is about 0.986 pixels, so the tile edges shift against the
        // pixel grid a little each time. The last offset, 0.315, still leaves the view, 8.9 units
        // to each side, within the strip's 10.
        const float offset = static_cast<float>(step) * 0.0137f;
        camera_->transform()->SetPosition({offset, 0, -10});
        const Image img = Shot();
        int gaps = 0;
        for (int x = 0; x < 1280; ++x) {
            gaps += img.At(x, 360) == kRed ? 0 : 1;
        }
        EXPECT_EQ(gaps, 0) << "camera at x = " << offset;
    }
}

TEST_F(TilemapRendererTest, SceneCellsRunFromTheTopRow) {
    const test::ContentRoot root(dir_.path());
    // Cells number the palette from 1, and 0 leaves a cell empty. The list is cut into rows of
    // `columns`, so [1, 0, 0, 2] puts red at the top left and blue at the bottom right.
    const std::string json = R"([{"id": 1, "name": "Map", "position": [-1, -1, 0], "components": [
        {"type": "TilemapRenderer", "palette": [")" +
                             sheet_ + R"(#red", ")" + sheet_ + R"(#blue"],
         "columns": 2, "cells": [1, 0,
                                 0, 2]}]}])";
    LoadedFile file;
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::LoadObjects(nlohmann::json::parse(json), "map.json", file, errors))
        << ::testing::PrintToString(errors);
    // The roots stay owned by `file`, which has to live through this call.
    engine_->InstantiateScene({file.roots[0].get()});
    const Image img = Shot();
    EXPECT_EQ(AtWorld(img, -0.5f, 0.5f), kRed);   // top row, left
    EXPECT_EQ(AtWorld(img, 0.5f, -0.5f), kBlue);  // bottom row, right
    EXPECT_EQ(AtWorld(img, 0.5f, 0.5f), black_);
}

TEST_F(TilemapRendererTest, CellsThatDisagreeWithThePaletteAreLogged) {
    test::LogCapture log;
    TilemapRenderer* map = MakeMap(0, 0, {});
    map->palette = {SpriteRef::Of(Frame("red"))};
    map->columns = 2;
    // Three cells cannot fill rows of two, so the whole list is refused. In the second list only
    // the 5 is out of range.
    map->cells = {1, 0, 1};
    EXPECT_FALSE(map->ApplyCells());
    map->cells = {1, 5};
    EXPECT_FALSE(map->ApplyCells());
    EXPECT_EQ(map->tileCount(), 1);  // the good cell still shows
    // Each failing call logs one error, and the ASSERT guards the indexing below.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("3 cells do not fill rows of 2 columns"), std::string::npos);
    EXPECT_NE(log.Errors()[1].find("names tile 5 of a palette of 1"), std::string::npos);
}

}  // namespace
}  // namespace df
