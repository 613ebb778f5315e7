/*
 * Checks how sprite sheets, a PNG with a JSON description, are read into frames, tags and pivots,
 * and what is reported when one is broken. The tests write small sheets to a temporary directory
 * and load them by path without extension. Load results are cached by path, failures included, so
 * a path must not be reused for different content unless the cache is cleared. The last test goes
 * through the scene loader, where a sprite field names a sheet and a frame in one string.
 */
#include "platform/render/SpriteAtlas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentRoot.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/SpriteRef.h"
#include "platform/render/SpriteRenderer.h"

namespace df {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class SpriteAtlasTest : public ::testing::Test {
  protected:
    // The cache outlives a single test, so it is emptied to keep one test's sheets from reaching
    // the next.
    void TearDown() override { SpriteAtlas::ClearCache(); }
    test::TempDir dir_;
};

TEST_F(SpriteAtlasTest, ReadsFramesPivotsSlicesAndTags) {
    const std::string path = test::WriteTestSheet(dir_);
    std::vector<std::string> errors;
    auto atlas = SpriteAtlas::Load(path, errors);
    ASSERT_TRUE(atlas) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors, IsEmpty());
    ASSERT_THAT(atlas->frames(), SizeIs(4));
    const Sprite* red = atlas->Find("red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->durationMs, 80);
    EXPECT_EQ(red->pixelsPerUnit, 4);
    EXPECT_EQ(red->pivot, Vector2(0.5f, 0.5f));
    // World size is pixels over pixels per unit: 4 / 4 = 1 on each axis.
    EXPECT_EQ(red->worldSize(), Vector2(1, 1));
    EXPECT_EQ(atlas->Find("green")->durationMs, 100);  // the default
    EXPECT_EQ(atlas->Find("blue")->pivot, Vector2(0, 0));
    const Sprite* split = atlas->Find("split");
    EXPECT_EQ(split->rect.x, 12);
    EXPECT_EQ(split->border.left, 1);
    EXPECT_EQ(split->border.bottom, 1);
    // The texture is the whole sheet, 16 pixels wide, and not the 4-pixel frame; rect tells which
    // part of it to use.
    EXPECT_EQ(split->texture->width(), 16);
    EXPECT_EQ(atlas->Find("nothing"), nullptr);

    ASSERT_TRUE(atlas->FindTag("cold"));
    EXPECT_EQ(atlas->FindTag("cold")->direction, "pingpong");
    // A tag's range includes both ends: from 0 to 1 gives two frames, in sheet order. An unknown
    // tag gives an empty list rather than an error.
    EXPECT_THAT(atlas->TagFrames("warm"), ElementsAre(red, atlas->Find("green")));
    EXPECT_THAT(atlas->TagFrames("nope"), IsEmpty());
    // Cached by path: the same sheet again.
    EXPECT_EQ(SpriteAtlas::Load(path), atlas);
}

TEST_F(SpriteAtlasTest, TrimmedFramesKeepTheirSourcePivot) {
    Image img(8, 8, test::kRed);
    std::string error;
    ASSERT_TRUE(img.Save(dir_ / "t.png", error)) << error;
    // A 4x2 frame trimmed out of an 8x8 source, at (2, 5) in it (rows 5-6 of 8, so its bottom
    // is 1 px above the source's): the source centre lies 2 px right of the frame's left edge
    // and 3 px above its bottom.
    test::WriteText(dir_ / "t.json", R"({"frames": [{"filename": "a",
        "frame": {"x": 0, "y": 0, "w": 4, "h": 2}, "trimmed": true,
        "spriteSourceSize": {"x": 2, "y": 5, "w": 4, "h": 2}, "sourceSize": {"w": 8, "h": 8}}]})");
    // The JSON has no meta block, so the image is found by the sheet's own name, t.png.
    auto atlas = SpriteAtlas::Load(dir_ / "t");
    ASSERT_TRUE(atlas);
    EXPECT_FLOAT_EQ(atlas->Find("a")->pivot.x, 0.5f);
    // The pivot is a fraction of the trimmed frame, measured from its lower left: 2 px of 4 is
    // 0.5, and 3 px of 2 is 1.5. A value above 1 is valid and means a point outside the frame, so
    // it must not be clamped.
    EXPECT_FLOAT_EQ(atlas->Find("a")->pivot.y, 1.5f);
}

// Each case breaks one thing and must give no atlas and exactly one error line, made of the file,
// the place in it and the problem. Tools and people find the fault by that place, so its wording
// is part of what is checked.
TEST_F(SpriteAtlasTest, BrokenSheetsGiveFilePlaceProblemLines) {
    struct Case {
        const char* name;
        // A std::string because some cases are joined at run time. It copies the text, so a case
        // may be given the c_str() of a temporary.
        std::string json;
        const char* place;
        const char* problem;
    };
    // A valid frame, shared by the cases whose fault lies elsewhere, so that it adds no error of
    // its own.
    const std::string frame = R"({"filename": "a", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}})";
    // The numbers are chosen to just break a rule: a frame at x = 14 with width 4 ends at 18 in a
    // 16-pixel image, and slices of 3 left and 3 right need 6 pixels of a 4-pixel frame.
    const Case cases[] = {
        {"bad JSON", R"({"frames": [ {"filename": )", "line", ""},
        {"missing PNG", R"({"frames": [], "meta": {"image": "gone.png"}})",
         ": meta.image: ", "gone.png"},
        {"frame outside the image",
         R"({"frames": [{"filename": "big", "frame": {"x": 14, "y": 0, "w": 4, "h": 4}}], "meta": {"image": "img.png"}})",
         ": frames[0] \"big\": ", "lies outside the 16x4 image"},
        {"json-hash layout", R"({"frames": {"a": {}}, "meta": {"image": "img.png"}})",
         ": frames: ", "export the sheet as an array"},
        {"frame without a name",
         R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 4, "h": 4}}], "meta": {"image": "img.png"}})",
         ": frames[0]: ", "filename"},
        {"negative size",
         R"({"frames": [{"filename": "a", "frame": {"x": 0, "y": 0, "w": -4, "h": 4}}], "meta": {"image": "img.png"}})",
         ": frames[0] \"a\".frame: ", "positive"},
        {"tag past the last frame",
         (R"({"frames": [)" + frame +
          R"(], "meta": {"image": "img.png", "frameTags": [{"name": "run", "from": 0, "to": 3}]}})"),
         ": meta.frameTags[0] \"run\": ", "not within the sheet's 1 frames"},
        {"unknown tag direction",
         (R"({"frames": [)" + frame +
          R"(], "meta": {"image": "img.png", "frameTags": [{"name": "run", "from": 0, "to": 0, "direction": "sideways"}]}})"),
         ": meta.frameTags[0] \"run\": ", "unknown direction"},
        {"duplicate frame name",
         (R"({"frames": [)" + frame + "," + frame + R"(], "meta": {"image": "img.png"}})").c_str(),
         ": frames[1] \"a\": ", "used twice"},
        {"size disagrees with the image",
         R"({"frames": [], "meta": {"image": "img.png", "size": {"w": 32, "h": 4}}})",
         ": meta.size: ", "16x4"},
        {"bad pixels per unit",
         R"({"frames": [], "meta": {"image": "img.png", "pixelsPerUnit": 0}})",
         ": meta.pixelsPerUnit: ", "positive"},
        {"slice wider than the frame",
         R"({"frames": [{"filename": "a", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}, "slice": {"l": 3, "t": 0, "r": 3, "b": 0}}], "meta": {"image": "img.png"}})",
         ": frames[0] \"a\".slice: ", "do not fit"},
    };
    // One 16x4 image serves all the cases that name img.png, so it has to exist before the loop;
    // otherwise they would fail for a missing image instead of their own fault.
    Image img(16, 4, test::kRed);
    std::string error;
    ASSERT_TRUE(img.Save(dir_ / "img.png", error)) << error;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file name for each case, since a failed load is remembered by path and would
        // answer the next case with the old errors.
        const std::string name = "case" + std::to_string(++n);
        test::WriteText(dir_ / (name + ".json"), c.json);
        std::vector<std::string> errors;
        EXPECT_EQ(SpriteAtlas::Load(dir_ / name, errors), nullptr);
        // Stops here when there is no error, because the lines below read element 0.
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors[0], HasSubstr((dir_ / (name + ".json")).string() + ": "));
        EXPECT_THAT(errors[0], HasSubstr(c.place));
        EXPECT_THAT(errors[0], HasSubstr(c.problem));
        // A broken sheet stays broken, with the same lines, without being read again.
        std::vector<std::string> again;
        EXPECT_EQ(SpriteAtlas::Load(dir_ / name, again), nullptr);
        EXPECT_EQ(again, errors);
    }
}

TEST_F(SpriteAtlasTest, AMissingSheetIsNamed) {
    std::vector<std::string> errors;
    EXPECT_EQ(SpriteAtlas::Load("art/no-such-sheet", errors), nullptr);
    ASSERT_THAT(errors, SizeIs(1));
    // The line carries the path as it was asked for, so a wrong reference can be searched for in
    // the content.
    EXPECT_THAT(errors[0], HasSubstr("art/no-such-sheet: sprite atlas: not found"));
}

// Six objects cover the forms a sprite field can take. Four are wrong, and their errors must come
// in object order, each naming the object and the field. A good reference and an explicit null
// give none.
TEST_F(SpriteAtlasTest, SceneFieldsResolveAtlasHashFrame) {
    const std::string sheet = test::WriteTestSheet(dir_);
    const test::ContentRoot root(dir_.path());
    const std::string json = R"([
        {"id": 1, "name": "Good", "components": [{"type": "SpriteRenderer", "sprite": ")" +
                             sheet + R"(#green", "sortingLayerName": "Player"}]},
        {"id": 2, "name": "NoFrame", "components": [{"type": "SpriteRenderer", "sprite": ")" +
                             sheet + R"(#purple"}]},
        {"id": 3, "name": "NoHash", "components": [{"type": "SpriteRenderer", "sprite": "just-a-path"}]},
        {"id": 4, "name": "NoSheet", "components": [{"type": "SpriteRenderer", "sprite": "art/missing#a"}]},
        {"id": 5, "name": "Number", "components": [{"type": "SpriteRenderer", "sprite": 7}]},
        {"id": 6, "name": "None", "components": [{"type": "SpriteRenderer", "sprite": null}]}
    ])";
    LoadedFile file;
    std::vector<std::string> errors;
    SceneLoader::LoadObjects(nlohmann::json::parse(json), "scene.json", file, errors);
    EXPECT_THAT(
        errors,
        ElementsAre(
            HasSubstr("scene.json: object \"NoFrame\" (id 2): SpriteRenderer.sprite: "
                      "sprite atlas \"" +
                      sheet + "\" has no frame \"purple\""),
            HasSubstr("(id 3): SpriteRenderer.sprite: expected \"atlas#frame\""),
            HasSubstr("(id 4): SpriteRenderer.sprite: sprite atlas \"art/missing\" "
                      "does not load"),
            HasSubstr("(id 5): SpriteRenderer.sprite: expected \"atlas#frame\", got number")));
    // roots follows the order of the JSON array. A bad sprite field does not drop its object, so
    // id 6 is still found at index 5 below.
    auto* good = file.roots[0]->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(good->sprite());
    EXPECT_EQ(good->sprite()->name, "green");
    EXPECT_EQ(good->sortingLayerName, "Player");
    // Null is the way to say "no sprite", so it leaves the renderer empty without an error.
    EXPECT_EQ(file.roots[5]->GetComponent<SpriteRenderer>()->sprite(), nullptr);
}

}  // namespace
}  // namespace df
