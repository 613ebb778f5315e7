/*
 * Checks what the loader makes of a map's objects: their geometry in world units, the editor's own
 * pixel fields, typed properties, links by object id, and instances of templates. A table of
 * placements drives one parameterised test, and the rest look up single objects by id in the same
 * map. Nothing is shared between tests: each loads its fixture again through LoadTiledFixture,
 * whose fatal failures must be caught before the map is read. Expected numbers mirror the fixture
 * files, so the two have to change together.
 */
#include "TiledTestSupport.h"
#include "platform/tiled/TiledGeometry.h"

namespace df {
namespace {

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// objects.tmj: 32 px tiles at 16 px per unit, 160 px (10 units) high. The "Things" layer is
// offset by (16, -32) px, so each object sits 1 unit right and 2 units up of its Tiled (x, y).
struct PlacedObject {
    // Key for FindObject; the remaining fields are what that object must hold after loading.
    int id = 0;
    TiledObjectShape shape = TiledObjectShape::Rectangle;
    // The object's Tiled (x, y) in world units. It is the top-left corner of a rectangle or
    // ellipse but the bottom-left corner of a tile object, and rotation turns the shape about it.
    TiledPoint anchor;
    // Middle of the shape after rotation. For the polygon and polyline rows it is the middle of
    // the points' bounding box: points spanning x 10 to 12 and y 3 to 5 give (11, 4).
    TiledPoint center;
    TiledPoint size;
    // Degrees with y pointing up, so the sign is the reverse of the editor's clockwise angle.
    float worldRotation = 0.0f;
    // World-space corners, left empty for points and ellipses. Rows may list a closed shape in
    // either winding, since the test matches those corners in any order.
    std::vector<TiledPoint> points;
};

class TiledObjectPlacementTest : public ::testing::TestWithParam<PlacedObject> {
  protected:
    // A fatal failure here keeps the test body from running, so the body can rely on a loaded map.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("objects.tmj", map_)); }

    TiledMap map_;
};

TEST_P(TiledObjectPlacementTest, ConvertsToWorldUnits) {
    const PlacedObject& expected = GetParam();
    const TiledObject* object = map_.FindObject(expected.id);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->shape, expected.shape);
    EXPECT_THAT(object->anchor, PointNear(expected.anchor.x, expected.anchor.y));
    EXPECT_THAT(object->center, PointNear(expected.center.x, expected.center.y));
    EXPECT_THAT(object->size, PointNear(expected.size.x, expected.size.y));
    EXPECT_FLOAT_EQ(object->worldRotation, expected.worldRotation);
    // A polyline has a direction, so its points must match in order. Closed shapes may start at
    // any corner, so they are compared as a set and their winding is checked separately below.
    if (object->shape == TiledObjectShape::Polyline) {
        EXPECT_THAT(object->worldPoints, ElementsAreArray(PointsNear(expected.points)));
    } else {
        EXPECT_THAT(object->worldPoints, UnorderedElementsAreArray(PointsNear(expected.points)));
    }
    // Fewer than three points enclose no area. The check goes by the number of expected points and
    // not by shape, so a polyline row with three or more points would have to pass it too.
    if (expected.points.size() >= 3) {
        EXPECT_GT(TiledGeometry::DoubleArea(object->worldPoints), 0.0f) << "counter-clockwise";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Objects, TiledObjectPlacementTest,
    ::testing::Values(
        PlacedObject{1,
                     TiledObjectShape::Rectangle,
                     {2, 6},
                     {4, 5},
                     {4, 2},
                     0,
                     {{2, 6}, {6, 6}, {6, 4}, {2, 4}}},
        PlacedObject{2, TiledObjectShape::Point, {1, 1}, {1, 1}, {0, 0}, 0, {}},
        PlacedObject{3, TiledObjectShape::Ellipse, {0, 10}, {1, 9}, {2, 2}, 0, {}},
        PlacedObject{
            4, TiledObjectShape::Polygon, {10, 5}, {11, 4}, {0, 0}, 0, {{10, 5}, {12, 5}, {10, 3}}},
        PlacedObject{5, TiledObjectShape::Polyline, {0, 0}, {2, 1}, {0, 0}, 0, {{0, 0}, {4, 2}}},
        // Tile objects hang from their bottom-left corner.
        PlacedObject{
            6, TiledObjectShape::Tile, {4, 2}, {5, 3}, {2, 2}, 0, {{4, 2}, {6, 2}, {6, 4}, {4, 4}}},
        // 90 degrees clockwise on screen about the top-left corner.
        PlacedObject{8,
                     TiledObjectShape::Rectangle,
                     {10, 8},
                     {9.5f, 7},
                     {2, 1},
                     -90,
                     {{10, 8}, {10, 6}, {9, 6}, {9, 8}}},
        PlacedObject{10,
                     TiledObjectShape::Tile,
                     {16, 0},
                     {17.5f, 2},
                     {3, 4},
                     0,
                     {{16, 0}, {19, 0}, {19, 4}, {16, 4}}}));

// Object 1 is also the first placement row, which ties the two sets of values together: x is (16 +
// 16) / 16 = 2, and y is (160 - (96 - 32)) / 16 = 6.
TEST(TiledObjectTest, KeepsTheEditorsFields) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("objects.tmj", map));
    const TiledObject* door = map.FindObject(1);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->name, "Door");
    EXPECT_EQ(door->type, "Door");
    EXPECT_EQ(door->x, 16.0f) << "Tiled's own values stay without the layer offset";
    EXPECT_EQ(door->y, 96.0f);
    EXPECT_TRUE(door->visible);
    EXPECT_EQ(map.FindObject(9)->type, "Enemy") << "Tiled 1.9 wrote the type as \"class\"";
    // The editor's angle is kept as written; the same object has a worldRotation of -90 in the
    // placement table.
    EXPECT_EQ(map.FindObject(8)->rotation, 90.0f);

    const TiledObject* block = map.FindObject(6);
    // The GID is stored without its flip bits, which move to the flags. Tileset 1 starts at GID 5,
    // so GID 6 is its tile 6 - 5 = 1.
    EXPECT_EQ(block->tile.gid, 6u);
    EXPECT_TRUE(block->tile.flipHorizontal);
    EXPECT_EQ(block->tile.tileset, 1);
    EXPECT_EQ(block->tile.tileId, 1);
    const TiledObject* tree = map.FindObject(10);
    // TileOf goes from the tile reference to the tileset's tile, here one with an image of its
    // own. The pointer is asserted because the next line dereferences it.
    ASSERT_NE(map.TileOf(tree->tile), nullptr);
    EXPECT_EQ(map.TileOf(tree->tile)->image, kFixtures + "images/tree.png");

    const TiledObject* sign = map.FindObject(7);
    EXPECT_EQ(sign->shape, TiledObjectShape::Text);
    EXPECT_EQ(sign->text.text, "Hello");
    EXPECT_TRUE(sign->text.wrap);
    EXPECT_TRUE(sign->text.bold);
    EXPECT_EQ(sign->text.hAlign, "center");
    EXPECT_EQ(sign->text.color, (TiledColor{1, 0, 0, 1}));
}

TEST(TiledObjectTest, ReadsEveryPropertyType) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("objects.tmj", map));
    const TiledObject* chest = map.FindObject(20);
    ASSERT_NE(chest, nullptr);
    const TiledProperties& properties = chest->properties;
    // Counts top-level properties: the members nested inside "loot" are not included.
    EXPECT_EQ(properties.items.size(), 12u);
    EXPECT_EQ(properties.GetString("label"), "Gold");
    EXPECT_EQ(properties.GetInt("amount"), 12);
    EXPECT_FLOAT_EQ(properties.GetFloat("amount"), 12.0f) << "an int reads as a float";
    EXPECT_FLOAT_EQ(properties.GetFloat("weight"), 2.5f);
    EXPECT_TRUE(properties.GetBool("locked"));
    const TiledColor glow = properties.GetColor("glow");
    // 128 / 255 is about 0.502 and has no exact float, so alpha is compared within a tolerance.
    // The next check sets alpha to 1 in order to compare the other channels exactly.
    EXPECT_NEAR(glow.a, 128.0f / 255.0f, kTiledTolerance);
    EXPECT_EQ((TiledColor{glow.r, glow.g, glow.b, 1}), (TiledColor{1, 0, 0, 1}));
    EXPECT_EQ(properties.GetColor("shade"), (TiledColor{0, 1, 0, 1}));
    // The white fallback proves that the property is present: an absent one would come back white,
    // not transparent black.
    EXPECT_EQ(properties.GetColor("nothing", TiledColor::White()), (TiledColor{0, 0, 0, 0}));
    const TiledProperty* sound = properties.Find("sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->type, TiledPropertyType::File);
    // The text stays as the map wrote it, while path holds the same file resolved against the
    // map's folder.
    EXPECT_EQ(sound->stringValue, "sounds/open.wav");
    EXPECT_EQ(sound->path, kFixtures + "sounds/open.wav");
    EXPECT_EQ(properties.GetObject("opens"), 1);
    // Zero stands for no linked object.
    EXPECT_EQ(properties.GetObject("unlinked"), 0);
    // A property with a custom type keeps that type's name beside its value, and the value still
    // reads as a plain string.
    EXPECT_EQ(properties.Find("mood")->propertyType, "Mood");
    EXPECT_EQ(properties.GetString("mood"), "happy");

    const TiledProperty* loot = properties.Find("loot");
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->type, TiledPropertyType::Class);
    EXPECT_EQ(loot->propertyType, "Loot");
    // Members of a class value carry types of their own, so an int and a float member stay
    // distinct.
    ASSERT_NE(loot->FindMember("coins"), nullptr);
    EXPECT_EQ(loot->FindMember("coins")->type, TiledPropertyType::Int);
    EXPECT_EQ(loot->FindMember("coins")->intValue, 3);
    EXPECT_EQ(loot->FindMember("chance")->type, TiledPropertyType::Float);
    EXPECT_EQ(loot->FindMember("rare")->type, TiledPropertyType::Bool);
    EXPECT_EQ(loot->FindMember("item")->stringValue, "key");
    // A class value may hold another one; FindMember is called once per level, first for "bonus"
    // and then for "gems".
    const TiledProperty* bonus = loot->FindMember("bonus");
    ASSERT_NE(bonus, nullptr);
    ASSERT_NE(bonus->FindMember("gems"), nullptr);
    EXPECT_EQ(bonus->FindMember("gems")->intValue, 1);
}

TEST(TiledObjectTest, WrongTypeReadsAsTheFallbackAndNamesTheMismatch) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("objects.tmj", map));
    const TiledProperties& properties = map.FindObject(20)->properties;
    // "locked" is a true bool, so a conversion would give 1. The -1 shows that the fallback was
    // returned instead.
    EXPECT_EQ(properties.GetInt("locked", -1), -1);
    EXPECT_EQ(properties.GetString("missing", "none"), "none");
    EXPECT_EQ(properties.Find("locked")->Mismatch(TiledPropertyType::Int),
              "property \"locked\" has type \"bool\", expected \"int\"");
    // An empty text means the types agree. An int is accepted where a float is expected, which
    // fits GetFloat reading "amount" as 12, and a file is accepted as a string.
    EXPECT_EQ(properties.Find("amount")->Mismatch(TiledPropertyType::Float), "");
    EXPECT_EQ(properties.Find("sound")->Mismatch(TiledPropertyType::String), "");
}

TEST(TiledObjectTest, ObjectLinksNameObjectsOfTheMap) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("objects.tmj", map));
    // A link is just an object id, so following it takes a second lookup in the same map: object
    // 20 opens id 1, the door.
    const TiledObject* target = map.FindObject(map.FindObject(20)->properties.GetObject("opens"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name, "Door");
    // Layers hold links in their properties as well, and these resolve through the same map-wide
    // lookup.
    const TiledLayer* things = map.FindLayer("Things");
    EXPECT_EQ(map.FindObject(things->properties.GetObject("spawn"))->name, "Spawn");
}

TEST(TiledTemplateTest, InstanceOverridesItsTemplate) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("objects.tmj", map));
    const TiledObject* big = map.FindObject(11);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->templatePath, kFixtures + "templates/coin.tx");
    // Objects 11 and 12 both read type or name from a coin, but this one differs in name and
    // amount: BigCoin and 5 here, Coin and 1 on the plain instance below.
    EXPECT_EQ(big->name, "BigCoin");
    EXPECT_EQ(big->type, "Coin");
    EXPECT_EQ(big->properties.GetInt("amount"), 5);
    EXPECT_TRUE(big->properties.GetBool("sparkle"));
    // A file property is relative to the template that holds it.
    EXPECT_EQ(big->properties.Find("icon")->path, kFixtures + "images/coin.png");
    EXPECT_EQ(big->shape, TiledObjectShape::Tile);
    // In world units: 2 x 2 is 32 x 32 px at 16 px per unit.
    EXPECT_EQ(big->size, (TiledPoint{2, 2}));
    EXPECT_THAT(big->anchor, PointNear(4, 4));

    const TiledObject* plain = map.FindObject(12);
    EXPECT_EQ(plain->name, "Coin");
    EXPECT_EQ(plain->properties.GetInt("amount"), 1);

    const TiledObject* sensor = map.FindObject(13);
    EXPECT_EQ(sensor->shape, TiledObjectShape::Rectangle);
    // Width and height stay in the editor's pixels, unlike size, so 96 x 32 px corresponds to 6 x
    // 2 units.
    EXPECT_EQ(sensor->width, 96.0f);
    EXPECT_EQ(sensor->height, 32.0f);
    EXPECT_EQ(sensor->type, "Trigger");
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(sensor->properties.GetBool("once", true));
}

TEST(TiledTemplateTest, TemplateTileCountsFromTheMapsCopyOfItsTileset) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("objects.tmj", map));
    // The template names terrain tile 1 as its GID 2; the map lists terrain from GID 5.
    const TiledObject* coin = map.FindObject(12);
    // Still two tilesets: the template's reference to terrain is matched to the map's entry and
    // not added a second time.
    EXPECT_EQ(map.tilesets.size(), 2u);
    // Renumbered from the template's GIDs to the map's: 2 - 1 = tile 1, then 5 + 1 = 6.
    EXPECT_EQ(coin->tile.gid, 6u);
    EXPECT_EQ(coin->tile.tileset, 1);
    EXPECT_EQ(coin->tile.tileId, 1);
    EXPECT_TRUE(coin->tile.flipHorizontal);
}

TEST(TiledTemplateTest, TemplateTilesetMissingFromTheMapIsAddedAfterItsOwn) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("template_tileset.tmj", map));
    // Asserted because the next lines index the list.
    ASSERT_EQ(map.tilesets.size(), 1u);
    EXPECT_EQ(map.tilesets[0].source, kFixtures + "tilesets/terrain.tsj");
    EXPECT_EQ(map.tilesets[0].firstGid, 1);
    const TiledObject* coin = map.FindObject(1);
    ASSERT_NE(coin, nullptr);
    // Terrain starts at GID 1 in this map, so tile 1 becomes 1 + 1 = 2. The same tile is GID 6 in
    // objects.tmj, where terrain starts at 5.
    EXPECT_EQ(coin->tile.gid, 2u);
    EXPECT_EQ(coin->tile.tileId, 1);
}

}  // namespace
}  // namespace df
