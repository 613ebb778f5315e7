/*
 * Checks how the objects drawn in a map become placed copies of templates, and how faulty maps are
 * refused. The fixture loads one good map and keeps pointers to it and to its "Things" child,
 * where Placed() finds objects by name, so those tests read the loaded map directly without
 * stepping or instantiating it. The tests of bad maps use MapTest itself and read the error list
 * that LoadTemplate fills.
 */
#include "MapTestSupport.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "platform/render/Camera.h"

namespace df::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// objects.tmj, 10 x 5 tiles of 16 px, so world y = (80 - pixel y) / 16.
class ObjectPlacementTest : public MapTest {
  protected:
    // The base call comes first because it sets the content root that the map path is looked up
    // under. The fatal checks keep the test body from running with a null map_ or things_.
    void SetUp() override {
        MapTest::SetUp();
        map_ = LoadMap("maps/objects");
        ASSERT_NE(map_, nullptr);
        things_ = Child(*map_, "Things");
        ASSERT_NE(things_, nullptr);
    }
    // Looks only at direct children of Things. A missing name is recorded as a failure and nullptr
    // is still returned, since ASSERT cannot be used in a function that returns a value.
    GameObject* Placed(const std::string& name) const {
        GameObject* o = Child(*things_, name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    const GameObject* map_ = nullptr;
    const GameObject* things_ = nullptr;
};

TEST_F(ObjectPlacementTest, EachShapePlacesItsTemplateWhereTheEditorShowsIt) {
    struct Case {
        const char* name;
        float x, y;
        const char* why;
    };
    // By the pixel formula, Stone's centre at pixel (104, 72) gives 104 / 16 = 6.5 and (80 - 72) /
    // 16 = 0.5.
    const Case cases[] = {
        {"Pin", 2, 2, "a point sits on the point"},
        {"Swing", 1, 4, "a point sits on the point"},
        {"Area", 4, 3.5f, "a rectangle places at its centre"},
        {"Stone", 6.5f, 0.5f, "a tile object places at its centre, not its bottom-left anchor"},
        {"Small Zone", 8, 3, "a point sits on the point"},
    };
    for (const Case& c : cases) {
        const GameObject* o = Placed(c.name);
        ASSERT_NE(o, nullptr);
        const Vector3 p = o->transform().position();
        EXPECT_NEAR(p.x, c.x, kMapTolerance) << c.name << ": " << c.why;
        EXPECT_NEAR(p.y, c.y, kMapTolerance) << c.name << ": " << c.why;
    }
    // The object keeps the template's tag and takes the editor's name.
    EXPECT_EQ(Placed("Pin")->tag(), "Marker");
    // An object without a type is a note in the editor, not a thing in the level.
    EXPECT_EQ(Child(*things_, "note to self"), nullptr);
    // The five cases above and the Anchor used by the spring test make six; the untyped note adds
    // none.
    EXPECT_EQ(things_->transform().childCount(), 6);
}

TEST_F(ObjectPlacementTest, ARectangleSizesTheBoxOfItsTemplateAndAPointKeepsIt) {
    const auto* area = Placed("Area")->GetComponent<BoxCollider2D>();
    const auto* point = Placed("Small Zone")->GetComponent<BoxCollider2D>();
    ASSERT_NE(area, nullptr);
    ASSERT_NE(point, nullptr);
    // In pixels the rectangle is 32 x 16; the point has no size to give, so 1 x 3 is the
    // template's own.
    EXPECT_NEAR(area->size().x, 2, kMapTolerance);
    EXPECT_NEAR(area->size().y, 1, kMapTolerance);
    EXPECT_NEAR(point->size().x, 1, kMapTolerance);
    EXPECT_NEAR(point->size().y, 3, kMapTolerance);
    EXPECT_TRUE(area->isTrigger());
}

TEST_F(ObjectPlacementTest, CustomPropertiesOverrideFieldsAndAnObjectPropertyLinksThePlacedObject) {
    const auto* joint = Placed("Swing")->GetComponent<SpringJoint2D>();
    ASSERT_NE(joint, nullptr);
    EXPECT_NEAR(joint->frequency(), 3.5f, kMapTolerance);
    EXPECT_NEAR(joint->anchor().x, 0.5f, kMapTolerance);  // a vector written as a JSON string
    EXPECT_NEAR(joint->anchor().y, 1, kMapTolerance);
    // The link reaches the body of the Anchor this map placed, not the template's own.
    ASSERT_NE(joint->connectedBody(), nullptr);
    EXPECT_EQ(joint->connectedBody()->gameObject(), Placed("Anchor"));
    EXPECT_EQ(joint->connectedBody(), Placed("Anchor")->GetComponent<Rigidbody2D>());

    // The override must land on the placed copy only; finding 3.5 here would mean the shared
    // template had been changed for later users.
    const GameObject* swingTemplate = Resources::LoadTemplate("templates/Swing");
    ASSERT_NE(swingTemplate, nullptr);
    EXPECT_NE(swingTemplate->GetComponent<SpringJoint2D>()->frequency(), 3.5f);
}

TEST_F(ObjectPlacementTest, MapPropertiesOverrideACopyOfTheRootTemplate) {
    EXPECT_EQ(map_->name(), "objects");
    const auto* camera = map_->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->orthographicSize, 7.5f, kMapTolerance);
    const GameObject* root = Resources::LoadTemplate("templates/Root");
    ASSERT_NE(root, nullptr);
    EXPECT_NEAR(root->GetComponent<Camera>()->orthographicSize, 5, kMapTolerance);
}

// Every problem of broken.tmj, each on its own line naming the map, the object and the field.
TEST_F(MapTest, ABrokenMapNamesEveryBadTypeOverrideAndLinkAndDoesNotLoad) {
    std::vector<std::string> errors;
    EXPECT_EQ(Resources::LoadTemplate("maps/broken", errors), nullptr);
    const std::string file = kMapFixtures + "/maps/broken.tmj: ";
    const std::string expected[] = {
        file + "object 1 \"Ghost\": type \"templates/Nowhere\" names no template",
        file + "object 2 \"Pin\": Player.speed: the template has no Player component",
        file + "object 3 \"Swing\": SpringJoint2D.frequency: expected",
        file +
            "object 3 \"Swing\": SpringJoint2D.connectedBody: links to object 4, which places no "
            "template",
        file + "object 5 \"Zone\": BoxCollider2D.wobble: unknown field",
        file + "map properties: Camera.zoomLevel: unknown field",
    };
    // rfind at position 0 is a prefix test, so the rest of a line, such as the text after
    // "expected", is left open.
    for (const std::string& e : expected) {
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& line) { return line.rfind(e, 0) == 0; }),
                  1)
            << e << "\n"
            << ::testing::PrintToString(errors);
    }
    // With each prefix found once, equal sizes rule out extra errors that no entry describes.
    EXPECT_EQ(errors.size(), std::size(expected)) << ::testing::PrintToString(errors);
}

TEST_F(MapTest, ARootNamingNoTemplateIsAnError) {
    std::vector<std::string> errors;
    EXPECT_EQ(Resources::LoadTemplate("maps/no_root", errors), nullptr);
    // ElementsAre with one matcher also demands that the missing root causes no follow-up errors.
    EXPECT_THAT(errors,
                ::testing::ElementsAre(HasSubstr(
                    "no_root.tmj: map property \"root\": \"templates/NoRoot\" names no template")));
}

}  // namespace
}  // namespace df::test
