/*
 * Checks that controller JSON either becomes a usable controller or is refused with messages that
 * say where the mistake is. Broken texts go straight to AnimatorController::Parse with the test
 * world's sprites, while the file tests go through AnimatorController::Load and SceneLoader with
 * the resource roots pointed at fixtures. Errors are collected in a vector handed in by the
 * caller; without one, Load reports to the log. The roots and the controller cache outlive a
 * single test, so the file fixture sets them up and puts them back.
 */
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/SpriteAtlas.h"

namespace df::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A row's error is a piece of the expected message, which lets the table leave out the file prefix
// and the wording around it.
struct BadController {
    const char* what;
    const char* json;
    const char* error;  // the place and the problem
};

// Test names print the case, not its bytes.
void PrintTo(const BadController& c, std::ostream* os) {
    *os << c.what;
}

class AnimatorControllerErrorTest : public AnimatorWorld,
                                    public ::testing::WithParamInterface<BadController> {};

TEST_P(AnimatorControllerErrorTest, IsRefusedNamingThePlace) {
    // With two frames under the tag, "art/hero#run 0" resolves and the FrameDuration row fails on
    // its duration alone. The MissingTag row needs the sheet too, as it expects a complaint about
    // the tag jog and not about the sheet.
    sprites->AddTag("art/hero", "run", 2);
    std::vector<std::string> errors;
    // nlohmann's parse throws on malformed text, so a row has to be valid JSON with wrong content.
    // Bad syntax is tested with a file further down.
    EXPECT_FALSE(AnimatorController::Parse(nlohmann::json::parse(GetParam().json), "test.json",
                                           errors, sprites));
    // Both halves have to match within one message: the prefix is the source name passed to Parse,
    // the rest names the spot. Other messages may stand beside it.
    EXPECT_THAT(errors, Contains(AllOf(StartsWith("test.json: "), HasSubstr(GetParam().error))));
}

// A valid skeleton to break one piece of at a time.
#define STATES R"("states": [{"name": "A"}, {"name": "B"}])"
// These are macros because adjacent string literals merge into one text, which variables would not
// do. They hold neither the outer braces nor the comma between them, so a row has to add both. f,
// n and b cover the types whose conditions take a mode; a trigger has none.
#define PARAMS \
    R"("parameters": [{"name": "f", "type": "float"}, {"name": "n", "type": "int"}, {"name": "b", "type": "bool"}])"

// Places in the messages count from zero: in SecondState the repeated A is the second entry, hence
// states[1]. TransitionTarget carries an exitTime because without it the transition would have a
// second mistake, nothing to fire on. EventAfterTheEnd puts an event at 0.6 in a clip of 0.5, and
// KeysOutOfOrder follows a key at 1 with one at 0.5. The closing lambda makes what the test's
// name, so it must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, AnimatorControllerErrorTest,
    ::testing::Values(
        BadController{"NotAnObject", "[]", "must be a JSON object"},
        BadController{"NoStates", "{}", "states: expected a non-empty list of states"},
        BadController{"UnknownKey", R"({)" STATES R"(, "stats": 1})", "unknown key \"stats\""},
        BadController{"SecondState", R"({"states": [{"name": "A"}, {"name": "A"}]})",
                      "states[1]: a second state named \"A\""},
        BadController{"StateWithoutClip", R"({"states": [{"name": "A", "clip": "run"}]})",
                      "states[0]: no clip named \"run\""},
        BadController{"BadDefault", R"({)" STATES R"(, "defaultState": "Z"})",
                      "\"defaultState\" names no state: \"Z\""},
        BadController{"ParameterType",
                      R"({"parameters": [{"name": "x", "type": "double"}], )" STATES "}",
                      "parameters[0]: \"type\" must be float, int, bool or trigger"},
        BadController{"ParameterDefault",
                      R"({"parameters": [{"name": "n", "type": "int", "default": 1.5}], )" STATES
                      "}",
                      "parameters[0]: the default of int parameter \"n\" cannot be 1.5"},
        BadController{
            "SecondParameter",
            R"({"parameters": [{"name": "x", "type": "bool"}, {"name": "x", "type": "int"}], )" STATES
            "}",
            "parameters[1]: a second parameter named \"x\""},
        BadController{"TransitionTarget",
                      R"({)" STATES
                      R"(, "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})",
                      "transitions[0]: \"to\" names no state: \"C\""},
        BadController{"TransitionAlwaysTrue",
                      R"({)" STATES R"(, "transitions": [{"from": "A", "to": "B"}]})",
                      "transitions[0]: a transition needs conditions or an exit time"},
        BadController{
            "ConditionParameter",
            R"({)" STATES
            R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "x"}]}]})",
            "transitions[0].conditions[0]: no parameter named \"x\""},
        BadController{"ConditionMode",
                      R"({)" PARAMS "," STATES R"(, "transitions": [{"from": "A", "to": "B",
                          "conditions": [{"parameter": "f", "mode": "Equals", "threshold": 1}]}]})",
                      "\"f\" is tested with Greater or Less, got \"Equals\""},
        BadController{"ConditionWithoutMode",
                      R"({)" PARAMS "," STATES R"(, "transitions": [{"from": "A", "to": "B",
                          "conditions": [{"parameter": "b"}]}]})",
                      "\"mode\" is missing: \"b\" is tested with True or False"},
        BadController{"IntThreshold",
                      R"({)" PARAMS "," STATES R"(, "transitions": [{"from": "A", "to": "B",
                          "conditions": [{"parameter": "n", "mode": "Equals", "threshold": 1.5}]}]})",
                      "\"threshold\" must be a whole number, got 1.5"},
        BadController{"BoolThreshold",
                      R"({)" PARAMS "," STATES R"(, "transitions": [{"from": "A", "to": "B",
                          "conditions": [{"parameter": "b", "mode": "True", "threshold": 1}]}]})",
                      "\"b\" takes no \"threshold\""},
        BadController{"AnyStateWithFrom",
                      R"({)" STATES
                      R"(, "anyStateTransitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
                      "anyStateTransitions[0]: unknown key \"from\""},
        BadController{
            "EventAfterTheEnd",
            R"({"clips": {"c": {"length": 0.5, "events": [{"time": 0.6, "function": "Hit"}]}},
                          "states": [{"name": "A", "clip": "c"}]})",
            "clips.c.events: event \"Hit\" at 0.6"},
        BadController{
            "EventArguments",
            R"({"clips": {"c": {"events": [{"time": 0, "function": "Hit", "int": 1, "bool": true}]}},
                          "states": [{"name": "A", "clip": "c"}]})",
            "clips.c.events[0]: an event passes one argument at most"},
        BadController{"MissingTag", R"({"clips": {"run": {"frames": "art/hero#jog"}}, )" STATES "}",
                      "clips.run.frames: sprite sheet \"art/hero\" has no frame tag \"jog\""},
        BadController{"FrameWithoutSheet",
                      R"({"clips": {"run": {"frames": [{"sprite": "run 0"}]}}, )" STATES "}",
                      "clips.run.frames[0]: expected \"sheet#frame\", got \"run 0\""},
        BadController{
            "FrameDuration",
            R"({"clips": {"run": {"frames": [{"sprite": "art/hero#run 0", "duration": 0}]}}, )" STATES
            "}",
            "clips.run.frames[0]: \"duration\" must be a number of seconds above 0"},
        BadController{
            "TrackProperty",
            R"({"clips": {"c": {"tracks": [{"property": "rotation", "keys": [{"time": 0, "value": 1}]}]}}, )" STATES
            "}",
            "clips.c.tracks[0]: unknown property \"rotation\""},
        BadController{
            "ActiveWithoutChild",
            R"({"clips": {"c": {"tracks": [{"property": "active", "keys": [{"time": 0, "value": true}]}]}}, )" STATES
            "}",
            "give the child's \"path\""},
        BadController{"KeysOutOfOrder",
                      R"({"clips": {"c": {"tracks": [{"property": "localEulerAngles.z",
                          "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 9}]}]}}, )" STATES
                      "}",
                      "clips.c.tracks[0].keys[1]: keys must be in time order"},
        BadController{"KeyShapes",
                      R"({"clips": {"c": {"tracks": [{"property": "localScale",
                          "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [1, 1, 1]}]}]}}, )" STATES
                      "}",
                      "every key of a track needs the same number of values"},
        BadController{"KeyColour",
                      R"({"clips": {"c": {"tracks": [{"property": "color",
                          "keys": [{"time": 0, "value": "red"}]}]}}, )" STATES "}",
                      "clips.c.tracks[0].keys[0]: expected a colour"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

#undef STATES
#undef PARAMS

using AnimatorControllerReadTest = AnimatorWorld;

TEST_F(AnimatorControllerReadTest, EveryMistakeOfAFileIsReportedInOnePass) {
    std::vector<std::string> errors;
    AnimatorController::Parse(nlohmann::json::parse(R"({
        "parameters": [{"name": "x", "type": "number"}],
        "clips": {"c": {"frames": 3}},
        "states": [{"name": "A", "clip": "d", "speed": -1}],
        "transitions": [{"from": "A", "to": "Q", "exitTime": 1}]
    })"),
                              "test.json", errors, sprites);
    // One each for the parameter type number, the frames value 3, the missing clip d, the speed of
    // -1 and the missing state Q. The exact count also catches follow-on errors, such as a second
    // complaint about the same clip.
    EXPECT_EQ(errors.size(), 5u);
}

// Controllers and sheets from files under the fixtures folder.
class AnimatorControllerFileTest : public AnimatorWorld {
  protected:
    // The initialiser list runs before the body, so roots_ holds the old roots when they are
    // replaced.
    AnimatorControllerFileTest() : roots_(Resources::Roots()) {
        Resources::SetRoots({std::string(DARTFALL_TEST_FIXTURES) + "/platform/animation/fixtures"});
        // Clearing after the switch keeps a controller cached under the earlier roots from being
        // returned for the same path.
        AnimatorController::ClearCache();
    }
    // Runs even when an ASSERT ends the test early, because gtest still destroys the fixture. The
    // cache is emptied so that no later test is handed a controller read from the fixtures.
    ~AnimatorControllerFileTest() override {
        AnimatorController::ClearCache();
        Resources::SetRoots(roots_);
    }

  private:
    std::vector<std::string> roots_;
};

TEST_F(AnimatorControllerFileTest, ClipsTakeTheirFramesFromTheSheetsTags) {
    std::vector<std::string> errors;
    AnimatorControllerPtr c = AnimatorController::Load("anim/blob_controller", errors);
    // Stops here on failure, since the code below dereferences c, and prints the loader's messages
    // as the reason.
    ASSERT_TRUE(c) << ::testing::PrintToString(errors);
    std::shared_ptr<SpriteAtlas> sheet = SpriteAtlas::Load("anim/blob");
    ASSERT_TRUE(sheet);
    auto names = [&](const char* clip) {
        std::vector<std::string> out;
        for (const AnimationClip::Frame& f : c->FindClip(clip)->frames) {
            out.push_back(f.sprite->name);
        }
        return out;
    };
    EXPECT_THAT(names("squash"), ElementsAre("blob 0", "blob 1", "blob 2", "blob 3"));
    EXPECT_THAT(names("unsquash"), ElementsAre("blob 3", "blob 2", "blob 1", "blob 0"));
    // Forward, then back. The end frames blob 3 and blob 0 are not doubled at the turns, so four
    // sprites give six frames and a repeat goes from blob 1 straight to blob 0.
    EXPECT_THAT(names("wobble"),
                ElementsAre("blob 0", "blob 1", "blob 2", "blob 3", "blob 2", "blob 1"));
    EXPECT_FLOAT_EQ(c->FindClip("squash")->length, 0.5f);
    // One pass takes 0.5 s, as in squash; the way back over blob 2 and blob 1 adds 0.2 s.
    EXPECT_FLOAT_EQ(c->FindClip("wobble")->length, 0.7f);
    EXPECT_FLOAT_EQ(c->FindClip("hurt")->length, 0.15f);
    // Comparing the pointers tests identity, so an equal controller read afresh would fail.
    EXPECT_EQ(AnimatorController::Load("anim/blob_controller"), c);  // cached

    Animator* a = Animated(c);
    a->SetTrigger("hurt");
    engine.Step();
    EXPECT_EQ(Shown(a), sheet->Find("blob 3"));
    engine.Run(3);
    EXPECT_EQ(Shown(a), sheet->Find("blob 0"));
}

TEST_F(AnimatorControllerFileTest, MissingAndBrokenFilesNameTheirProblem) {
    LogCapture log;
    // Asked for twice because the failure must be logged by the first call and not again by the
    // second.
    EXPECT_FALSE(AnimatorController::Load("anim/none"));
    EXPECT_FALSE(AnimatorController::Load("anim/none"));
    EXPECT_EQ(log.Count(Log::Level::Error, "animator controller \"anim/none\" not found"), 1);

    std::vector<std::string> errors;
    EXPECT_FALSE(AnimatorController::Load("anim/bad_syntax", errors));
    // An ASSERT, because indexing an empty vector on the next line would be undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("bad_syntax.json: line 2"));

    errors.clear();
    EXPECT_FALSE(AnimatorController::Load("anim/broken_refs", errors));
    EXPECT_THAT(errors,
                Contains(HasSubstr(
                    "clips.a.frames: sprite sheet \"anim/blob\" has no frame tag \"nosuchtag\"")));
    EXPECT_THAT(errors,
                Contains(HasSubstr(
                    "clips.b.frames[0]: sprite sheet \"anim/nosheet\" could not be loaded")));
}

TEST_F(AnimatorControllerFileTest, SceneFilesNameControllersByPath) {
    // Blob is valid, Ghost names a missing controller and Odd an unknown update mode. Blob has to
    // stay first, since the checks at the end take it as root 0.
    const auto objects = nlohmann::json::parse(R"([
        {"id": 1, "name": "Blob", "components": [
            {"id": 2, "type": "Animator", "controller": "anim/blob_controller", "speed": 2,
             "updateMode": "UnscaledTime"}]},
        {"id": 3, "name": "Ghost", "components": [
            {"id": 4, "type": "Animator", "controller": "anim/none"}]},
        {"id": 5, "name": "Odd", "components": [
            {"id": 6, "type": "Animator", "updateMode": "Sideways"}]}
    ])");
    LoadedFile out;
    std::vector<std::string> errors;
    // Errors are collected and do not end the load: Blob is still built with its settings although
    // two neighbours fail.
    SceneLoader::LoadObjects(objects, "level.json", out, errors);
    EXPECT_THAT(errors, Contains(AllOf(StartsWith("level.json: "), HasSubstr("Ghost"),
                                       HasSubstr("animator controller \"anim/none\""))));
    EXPECT_THAT(errors, Contains(HasSubstr("animator controller \"anim/none\" not found")));
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr("Odd"), HasSubstr("Sideways"))));
    const auto* placed = out.roots.at(0)->GetComponent<Animator>();
    ASSERT_TRUE(placed && placed->controller);
    // FindState returns an index, so this also fixes Wobble as the third state of the fixture;
    // reordering the states there breaks the test.
    EXPECT_EQ(placed->controller->FindState("Wobble"), 2);
    EXPECT_EQ(placed->speed, 2);
    EXPECT_EQ(placed->updateMode, AnimatorUpdateMode::UnscaledTime);
}

}  // namespace
}  // namespace df::test
