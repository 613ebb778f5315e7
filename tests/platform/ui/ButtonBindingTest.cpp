/*
 * Checks that event lists written in a scene file are bound to named component operations on
 * loading, and that a tap then calls them. Menu builds the scene as JSON around a given onClick
 * list, Load passes it through the scene loader and places it, and the tests find the objects by
 * name and tap the button. MenuActions writes down every call it gets, so one list shows which
 * operations ran, in what order and with which arguments. The faulty bindings go through the same
 * Menu and Load, but must stop at the loader with a single error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "UiTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"

namespace df::test {

// What a menu's buttons call, as scene files name it.
class MenuActions : public Component {
  public:
    // In order of arrival, with the argument as the method received it, so a wrong conversion
    // shows up as well as a missing call.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void OpenShop(bool open) {
        calls.push_back(std::string("OpenShop(") + (open ? "true" : "false") + ")");
    }
    void Add(int n) { calls.push_back("Add(" + std::to_string(n) + ")"); }
    // std::to_string writes a float with six decimals, so 1.5 is expected back as
    // "Scale(1.500000)".
    void Scale(float f) { calls.push_back("Scale(" + std::to_string(f) + ")"); }
    void LoadScene(const std::string& s) { calls.push_back("LoadScene(" + s + ")"); }
    void Hold(bool on) { calls.push_back(on ? "Hold" : "Let go"); }

    // These strings are what a binding's "operation" must match: "Fly" is not among them and is
    // refused. The parameter type of each method sets what its argument must convert to, so
    // Add(int) turns down 3000000000.
    static void Reflect(Reflector<MenuActions>& r) {
        r.Operation("Ping", &MenuActions::Ping);
        r.Operation("OpenShop", &MenuActions::OpenShop);
        r.Operation("Add", &MenuActions::Add);
        r.Operation("Scale", &MenuActions::Scale);
        r.Operation("LoadScene", &MenuActions::LoadScene);
        r.Operation("Hold", &MenuActions::Hold);
    }
};
// Lets scene files name the class, both as a component's "type" and as a binding's "component".
DF_REGISTER_COMPONENT(MenuActions);

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using json = nlohmann::json;

// A menu: a button at (100, 100) size 100 whose events call the actions object beside it and
// hide the popup.
json Menu(const json& onClick) {
    // The patch path counts positions: Canvas 0, its child Menu 0, its child Go 0, then component
    // 2, the Button. A JSON patch "replace" needs the member to exist already, which is why
    // onClick stands there as null. Adding a component ahead of the Button means changing the path
    // too.
    return json::parse(R"([
      {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": 2, "name": "Menu", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                 "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
         "children": [
          {"id": 3, "name": "Go", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [100, 100], "sizeDelta": [100, 100]},
            {"type": "Image"},
            {"id": 5, "type": "Button", "onClick": null,
             "onPointerDown": [{"target": "#10", "component": "MenuActions", "operation": "Hold",
                                "argument": true}],
             "onPointerUp": [{"target": "#10", "component": "MenuActions", "operation": "Hold",
                              "argument": false}]}]},
          {"id": 4, "name": "Popup", "components": [{"type": "RectTransform"}]},
          {"id": 10, "name": "Actions", "components": [{"type": "MenuActions"}]}]}]}
    ])")
        .patch(json::array({{{"op", "replace"},
                             {"path", "/0/children/0/children/0/components/2/onClick"},
                             {"value", onClick}}}));
}

// One binding for each kind of argument: none, bool, int, float and string. The last one names
// GameObject itself instead of a component, and hides the popup. Entry 0, the plain Ping, is also
// used alone by the clone test.
const json kAllArguments = json::parse(R"([
  {"target": "#10", "component": "MenuActions", "operation": "Ping"},
  {"target": "#10", "component": "MenuActions", "operation": "OpenShop", "argument": true},
  {"target": "#10", "component": "MenuActions", "operation": "Add", "argument": 3},
  {"target": "#10", "component": "MenuActions", "operation": "Scale", "argument": 1.5},
  {"target": "#10", "component": "MenuActions", "operation": "LoadScene", "argument": "Playing"},
  {"target": "#4", "component": "GameObject", "operation": "SetActive", "argument": false}
])");

class ButtonBindingTest : public UiTest {
  protected:
    // On failure nothing is placed and errors holds the reasons; on success the objects are in the
    // scene and can be found and tapped.
    bool Load(const json& objects, std::vector<std::string>& errors) {
        if (!SceneLoader::LoadObjects(objects, "menu.json", loaded, errors)) {
            return false;
        }
        engine.scenes().Place(loaded);
        return true;
    }
    // A member, so that what was loaded lasts for the whole test and not just for the call to
    // Load.
    LoadedFile loaded;
};

TEST_F(ButtonBindingTest, BindingsFromTheSceneFileCallNamedOperationsWithTheirArguments) {
    std::vector<std::string> errors;
    // errors.front() is evaluated only when the assertion fails, so the empty list of a good load
    // is never read.
    ASSERT_TRUE(Load(Menu(kAllArguments), errors)) << errors.front();
    auto* actions = GameObject::Find("Actions")->GetComponent<MenuActions>();
    GameObject* popup = GameObject::Find("Popup");
    ASSERT_TRUE(actions && popup);
    // The button covers 100 to 200 on both axes, so this is its centre. The press and the release
    // run their own bindings first, giving "Hold" and "Let go", and the click list follows in file
    // order.
    Tap({150, 150}, 1);
    EXPECT_THAT(actions->calls, ElementsAre("Hold", "Let go", "Ping", "OpenShop(true)", "Add(3)",
                                            "Scale(1.500000)", "LoadScene(Playing)"));
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(ButtonBindingTest, ACloneCallsIntoItsOwnCopyAndCodeListenersStayBehind) {
    std::vector<std::string> errors;
    ASSERT_TRUE(Load(Menu(json::array({kAllArguments[0]})), errors)) << errors.front();
    GameObject* menu = GameObject::Find("Menu");
    int heard = 0;
    // Added in code, not by the scene file, and before the copy is made, so a copy that took it
    // along would raise heard.
    menu->transform().Find("Go")->gameObject()->GetComponent<ui::Button>()->onClick.AddListener(
        [&heard] { ++heard; });

    GameObject* copy = engine.Instantiate(*menu, &GameObject::Find("Canvas")->transform());
    // Both menus cover the same area. With the first one switched off after the copying, the tap
    // at (150, 150) can only reach the button of the copy.
    menu->SetActive(false);
    Tap({150, 150});
    // Searched from each menu's own transform, since there are now two objects called "Actions".
    EXPECT_TRUE(menu->transform()
                    .Find("Actions")
                    ->gameObject()
                    ->GetComponent<MenuActions>()
                    ->calls.empty());
    EXPECT_THAT(copy->transform().Find("Actions")->gameObject()->GetComponent<MenuActions>()->calls,
                ElementsAre("Hold", "Let go", "Ping"));
    EXPECT_EQ(heard, 0);
}

// binding is the JSON text of a single onClick entry; error is a part of the message it must
// cause, mostly starting with the field at fault.
struct BadBinding {
    const char* binding;
    const char* error;
};

class BadBindingTest : public ButtonBindingTest,
                       public ::testing::WithParamInterface<BadBinding> {};

TEST_P(BadBindingTest, IsALoadErrorNamingTheFileAndPlace) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Load(Menu(json::array({json::parse(GetParam().binding)})), errors));
    // An assertion, not an expectation, because the lines below read errors[0]. It also requires
    // that one mistake is reported once.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("menu.json: "));
    // The index is 0 because the faulty binding is the only entry in the list.
    EXPECT_THAT(errors[0], HasSubstr("\"Go\" (id 3): Button.onClick[0]"));
    EXPECT_THAT(errors[0], HasSubstr(GetParam().error));
}

// Each row has one mistake in an otherwise complete binding. 3000000000 is a valid JSON number but
// lies above 2147483647, the largest 32-bit int. The last row is a bare string instead of an
// object, so its message names no field.
INSTANTIATE_TEST_SUITE_P(
    Bindings, BadBindingTest,
    ::testing::Values(
        BadBinding{R"({"target": "#10", "component": "Nope", "operation": "Ping"})",
                   ".component: unknown component class \"Nope\""},
        BadBinding{R"({"target": "#10", "component": "MenuActions", "operation": "Fly"})",
                   ".operation: MenuActions has no operation \"Fly\""},
        BadBinding{R"({"target": "#4", "component": "MenuActions", "operation": "Ping"})",
                   ".target: \"Popup\" carries no MenuActions"},
        BadBinding{R"({"target": "#99", "component": "MenuActions", "operation": "Ping"})",
                   ".target: no object or component with id 99"},
        BadBinding{R"({"component": "MenuActions", "operation": "Ping"})",
                   ".target: a binding needs a target object"},
        BadBinding{R"({"target": "#10", "operation": "Ping"})",
                   ".component: \"component\" must name a component class"},
        BadBinding{R"({"target": "#10", "component": "MenuActions", "operation": "Add",
                      "argument": [1]})",
                   ".argument: argument must be true, false, a number, a string or null"},
        BadBinding{R"({"target": "#10", "component": "MenuActions", "operation": "Add",
                      "argument": 3000000000})",
                   ".argument: argument 3000000000 does not fit a whole number"},
        BadBinding{R"({"target": "#4", "component": "GameObject", "operation": "Destroy"})",
                   ".operation: GameObject offers only SetActive"},
        BadBinding{R"({"target": "#10", "component": "MenuActions", "operation": "Ping",
                      "args": 1})",
                   ".args: unknown binding field"},
        BadBinding{R"("Ping")", "a binding is {\"target\""}));

TEST_F(ButtonBindingTest, ABindingWhoseTargetIsGoneIsSkippedWithAWarning) {
    std::vector<std::string> errors;
    ASSERT_TRUE(Load(Menu(kAllArguments), errors)) << errors.front();
    GameObject* popup = GameObject::Find("Popup");
    LogCapture log;
    // Destroyed after loading, when the bindings are already resolved, and followed by a step so
    // that the object is gone before the tap.
    engine.Destroy(GameObject::Find("Actions"));
    engine.Step();
    Tap({150, 150});
    const std::vector<std::string> warnings = log.Warnings();
    EXPECT_FALSE(popup->activeSelf());  // the rest still ran
    // The press comes first in a tap, so the first warning is about its Hold binding and not about
    // the click list.
    ASSERT_FALSE(warnings.empty());
    EXPECT_THAT(warnings[0], HasSubstr("UI \"Go\": the target of MenuActions.Hold is gone"));
}

}  // namespace
}  // namespace df::test
