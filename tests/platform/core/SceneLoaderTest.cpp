/*
 * Loads scene files from the test fixtures through the engine's scene loader and inspects the
 * objects, the recorded lifecycle calls or the error texts that result. Immediate loads report
 * through an error list, while requests made through SceneManager take effect during a later
 * engine step. The resource roots and the call log are shared beyond a single test, so the fixture
 * sets them before each test and restores the roots after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"

namespace df::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kFixtures = std::string(DARTFALL_TEST_FIXTURES) + "/platform/core/fixtures/";

class SceneLoaderTest : public ::testing::Test {
  protected:
    // Roots are replaced before a test body loads anything, so templates come from the fixture
    // content. The log is emptied because calls recorded by an earlier test would upset the order
    // checks.
    void SetUp() override {
        Resources::SetRoots({kFixtures + "content"});
        Calls().clear();
    }
    // The roots are static and would otherwise still point at the fixtures when other tests in
    // this program run.
    void TearDown() override {
        Resources::SetRoots({DARTFALL_CONTENT_DIR, DARTFALL_GENERATED_DIR});
    }
    Engine engine;
};

TEST_F(SceneLoaderTest, ASceneLoadsWithReferencesTemplatesAndOverrides) {
    std::vector<std::string> errors;
    // The streamed errors.front() is evaluated only when the assertion fails, so an empty list
    // does no harm on success.
    ASSERT_TRUE(engine.scenes().LoadNow(kFixtures + "good_scene.json", errors)) << errors.front();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Good");
    GameObject* first = GameObject::Find("First");
    GameObject* second = GameObject::Find("Second");
    ASSERT_TRUE(first && second);
    auto* rec = first->GetComponent<Recorder>();
    EXPECT_EQ(rec->number, 5);
    EXPECT_EQ(rec->other.get(), second);
    // A reference can name an object or a component: other resolves to the object itself, peer to
    // the Recorder on it.
    EXPECT_EQ(rec->peer.get(), second->GetComponent<Recorder>());
    EXPECT_EQ(second->GetComponent<Recorder>()->list[0].get(), first);
    EXPECT_EQ(GameObject::FindWithTag("StartPoint"), second);
    EXPECT_EQ(second->transform().eulerAngles().y, 180.0f);
    EXPECT_EQ(second->transform().position(), Vector3(2, 3, 0));
    EXPECT_EQ(GameObject::Find("Child"), nullptr);  // inactive

    GameObject* placed = GameObject::Find("Placed");
    ASSERT_TRUE(placed);
    auto* placedRec = placed->GetComponent<Recorder>();
    EXPECT_EQ(placedRec->number, 42);
    // The template's own reference points into this copy, not into the template.
    EXPECT_EQ(placedRec->other.get(), placed->transform().GetChild(0)->gameObject());
    EXPECT_FALSE(placedRec->other->isTemplate());
}

TEST_F(SceneLoaderTest, EveryCreatedAndEnabledStepOfASceneRunsBeforeAnyStart) {
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.scenes().LoadNow(kFixtures + "good_scene.json", errors));
    engine.Step();
    const auto& calls = Calls();
    // Log entries have the form "Object.Method". Searching from the first ".Start" to the end for
    // ".Awake" and finding none proves that each Awake came before it.
    const auto firstStart = std::find_if(
        calls.begin(), calls.end(), [](const std::string& c) { return c.ends_with(".Start"); });
    ASSERT_NE(firstStart, calls.end());
    EXPECT_EQ(std::count_if(firstStart, calls.end(),
                            [](const std::string& c) { return c.ends_with(".Awake"); }),
              0);
    EXPECT_EQ(calls.front(), "First.Awake");  // file order
}

TEST_F(SceneLoaderTest, TemplateIdentitiesAreStableAcrossLoads) {
    const GameObject* t = Resources::LoadTemplate("templates/Thing");
    ASSERT_TRUE(t);
    // The number is copied before Clear, so the later comparison does not read through t again.
    const int id = t->GetInstanceID();
    EXPECT_GT(id, 0);
    Resources::Clear();
    EXPECT_EQ(Resources::LoadTemplate("templates/Thing")->GetInstanceID(), id);
}

// The expected text is a part of the message, not the whole of it; the file name is checked
// separately.
struct BadCase {
    const char* file;
    const char* expected;
};

// Inherits the scene fixture, so each case gets its own engine and the fixture roots.
class BadSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, NamesTheFileTheObjectAndTheField) {
    std::vector<std::string> errors;
    EXPECT_FALSE(engine.scenes().LoadNow(kFixtures + GetParam().file, errors));
    // One fault must give exactly one message. This is an ASSERT because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(GetParam().file));
    EXPECT_THAT(errors[0], HasSubstr(GetParam().expected));
}

// Faults inside an object are named by object, id and, where there is one, Component.field. The
// syntax error case stops after "column", so its exact position is left open, while the huge
// number case fixes column 57.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTest,
    ::testing::Values(
        BadCase{"bad_unknown_field.json", "object \"Hero\" (id 1): Recorder.speed: unknown field"},
        BadCase{"bad_wrong_type.json",
                "object \"Hero\" (id 1): Recorder.number: expected a whole number"},
        BadCase{"bad_dangling.json",
                "object \"Hero\" (id 1): Recorder.other: no object or component with id 99"},
        BadCase{"bad_class.json",
                "object \"Hero\" (id 1): unknown component class \"NoSuchThing\""},
        BadCase{"bad_json.json", "line 1, column"},
        BadCase{"bad_huge_number.json", "line 1, column 57: a number beyond the range of a double"},
        BadCase{"bad_float_range.json", "\"position\" is beyond the range of a float"},
        BadCase{"bad_outside_template.json",
                "template \"/etc/passwd\" leads outside the content folders"},
        BadCase{"bad_duplicate_id.json", "id 1 is used twice"}));

TEST_F(SceneLoaderTest, ABrokenSceneLeavesTheCurrentOneInPlace) {
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.scenes().LoadNow(kFixtures + "good_scene.json", errors));
    // The load has to fail before the running scene is torn down, or First would be gone.
    EXPECT_FALSE(engine.scenes().LoadNow(kFixtures + "bad_wrong_type.json", errors));
    EXPECT_NE(GameObject::Find("First"), nullptr);
}

TEST_F(SceneLoaderTest, SceneSwitchesHappenAtTheEndOfTheFrameAndTheLastRequestWins) {
    std::vector<std::string> errors;
    // The build list comes first because the scenes are then requested by bare name and by index;
    // "One" has index 0.
    ASSERT_TRUE(engine.scenes().LoadBuildList(errors));
    ASSERT_TRUE(engine.scenes().LoadNow("One", errors));
    GameObject* keeper = GameObject::Create("Keeper");
    engine.DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Two");
    SceneManager::LoadScene(0);  // "One" again: the later request wins
    EXPECT_NE(GameObject::Find("InOne"), nullptr);
    // A new object named InOne exists after the switch, so a lookup by name cannot tell whether
    // the old one went. The Ref turns false once its object is destroyed.
    Ref<GameObject> oldObject(GameObject::Find("InOne"));
    engine.Step();
    EXPECT_FALSE(oldObject);
    EXPECT_NE(GameObject::Find("InOne"), nullptr);
    EXPECT_EQ(GameObject::Find("InTwo"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(SceneLoaderTest, AsyncProgressStopsAtNinetyPercentUntilTheSwitch) {
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.scenes().LoadBuildList(errors));
    ASSERT_TRUE(engine.scenes().LoadNow("One", errors));
    auto op = SceneManager::LoadSceneAsync("Two");
    // Holding activation back keeps the old scene running for all 10 frames, with progress resting
    // at 0.9. Once it is allowed, a single step makes the switch and takes progress to 1.
    op->allowSceneActivation = false;
    engine.Run(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("InOne"), nullptr);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
}

}  // namespace
}  // namespace df::test
