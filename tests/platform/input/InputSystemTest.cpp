/*
 * Injects keys, gamepad controls, pointers and scripts into the input system and reads the result
 * through the static Input functions. Injected input waits until the next engine step, which
 * applies it and works out what went down, is held or went up in that frame. Several sources can
 * hold one key, and it goes up when the last of them lets go. The last test records a session and
 * replays it in a second engine to compare the events frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"

namespace df::test {
namespace {

class InputSystemTest : public ::testing::Test {
  protected:
    InputSystemTest() {
        engine.AddSystem(std::make_unique<InputSystem>());
        input = engine.GetSystem<InputSystem>();
    }
    // One key's state in one frame. Down and up each last a single frame; held describes the state
    // at the frame's end.
    struct Edges {
        bool down, held, up;
        // The defaulted comparison lets EXPECT_EQ check all three flags at once.
        bool operator==(const Edges&) const = default;
    };
    static Edges Key(const char* name) {
        return {Input::GetKeyDown(name), Input::GetKey(name), Input::GetKeyUp(name)};
    }
    Engine engine;
    InputSystem* input = nullptr;
};

TEST_F(InputSystemTest, KeyEdgesLastOneFrameAndInjectedInputWaitsForTheNextFrame) {
    input->Press("Space");
    EXPECT_EQ(Key("Space"), (Edges{false, false, false}));  // not before the frame starts
    engine.Step();
    EXPECT_EQ(Key("Space"), (Edges{true, true, false}));
    engine.Step();
    EXPECT_EQ(Key("Space"), (Edges{false, true, false}));
    input->Release("Space");
    engine.Step();
    EXPECT_EQ(Key("Space"), (Edges{false, false, true}));
    engine.Step();
    EXPECT_EQ(Key("Space"), (Edges{false, false, false}));
}

TEST_F(InputSystemTest, APressAndReleaseInOneFrameShowBothEdges) {
    input->Press("Return");
    input->Release("Return");
    engine.Step();
    // A tap that begins and ends between two steps still shows both edges, so game code that looks
    // for a press does not miss it. Held stays false, and so does anyKey.
    EXPECT_EQ(Key("Return"), (Edges{true, false, true}));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputSystemTest, KeyNamesMatchWithoutCaseAndThroughKeyCodes) {
    input->Press("left ctrl");
    engine.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode{"Left Ctrl"}));
    EXPECT_TRUE(Input::GetKeyDown("LEFT CTRL"));
    EXPECT_FALSE(Input::GetKey("Right Ctrl"));
    // A name that matches no key reads as not held instead of raising an error.
    EXPECT_FALSE(Input::GetKey("No Such Key"));
    EXPECT_FALSE(Input::GetKey(KeyCode{}));  // an unbound key
    EXPECT_TRUE(Input::anyKey());
}

TEST_F(InputSystemTest, AKeyHeldByTwoSourcesGoesUpOnlyWhenTheLastLetsGo) {
    // The d-pad and the stick's left half both map to Left, so this key has two holders.
    input->SetGamepadControl(0, "dpleft", 1);
    input->SetGamepadControl(0, "leftx", -0.9f);
    engine.Step();
    EXPECT_EQ(Key("Left"), (Edges{true, true, false}));
    input->SetGamepadControl(0, "dpleft", 0);
    engine.Step();
    EXPECT_EQ(Key("Left"), (Edges{false, true, false}));  // the stick still holds it
    input->SetGamepadControl(0, "leftx", 0);
    engine.Step();
    EXPECT_EQ(Key("Left"), (Edges{false, false, true}));
}

TEST_F(InputSystemTest, StickHalvesHoldTheirKeysWithHysteresis) {
    struct Step {
        float x;
        bool left, right;
    };
    // The rows depend on their order, as each starts from the state the last one left. From rest
    // -0.45 does not press, yet after -0.6 the weaker -0.4 still holds. The last row moves from
    // one side to the other in one step, which must release Right and press Left in the same
    // frame.
    const Step steps[] = {
        {-0.45f, false, false},  // not far enough
        {-0.6f, true, false},    // past the press threshold
        {-0.4f, true, false},    // eased back, above the release threshold
        {-0.3f, false, false},   // let go
        {0.8f, false, true},     // the other half
        {-0.8f, true, false},    // straight across
    };
    for (const Step& s : steps) {
        input->SetGamepadControl(3, "leftx", s.x);
        engine.Step();
        EXPECT_EQ(Input::GetKey("Left"), s.left) << "x = " << s.x;
        EXPECT_EQ(Input::GetKey("Right"), s.right) << "x = " << s.x;
    }
}

TEST_F(InputSystemTest, PadButtonsFollowTheMappingTableAndLetGoWhenUnplugged) {
    input->SetGamepadControl(1, "a", 1);
    input->SetGamepadControl(1, "start", 1);
    engine.Step();
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    // Nothing reports the buttons as released when a pad goes away, so removal itself has to let
    // go of the keys it held, or they would stay down.
    input->RemoveGamepad(1);
    engine.Step();
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_TRUE(Input::GetKeyUp("Escape"));

    // The new table replaces the old one as a whole: "a" is not listed in it, so it no longer
    // gives Space.
    input->SetGamepadBindings({{"y", "F"}});
    input->SetGamepadControl(1, "y", 1);
    input->SetGamepadControl(1, "a", 1);
    engine.Step();
    EXPECT_TRUE(Input::GetKey("F"));
    EXPECT_FALSE(Input::GetKey("Space"));
}

TEST_F(InputSystemTest, FingersAreSeparatePointersBesideTheMouse) {
    // Pointer 0 is the mouse. It only moves here and is not pressed, so it sets mousePosition but
    // does not appear among the two pointers below.
    input->PointerMove(0, {10, 20});
    input->PointerDown(1, {100, 600});
    input->PointerDown(2, {1100, 600});
    engine.Step();
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    ASSERT_EQ(Input::GetPointers().size(), 2u);
    EXPECT_EQ(Input::GetPointers()[0].id, 1);
    EXPECT_EQ(Input::GetPointers()[1].position, Vector2(1100, 600));
    EXPECT_TRUE(Input::GetPointers()[1].down);
    EXPECT_TRUE(Input::anyKey());  // a touch counts

    input->PointerMove(2, {1000, 500});
    input->PointerUp(1);
    engine.Step();
    // A lifted finger stays in the list for the frame in which it goes up, so that its release can
    // be seen, and drops out one frame later.
    ASSERT_EQ(Input::GetPointers().size(), 2u);
    EXPECT_TRUE(Input::GetPointers()[0].up);
    EXPECT_EQ(Input::GetPointers()[0].position, Vector2(100, 600));  // where it lifted
    EXPECT_EQ(Input::GetPointers()[1].position, Vector2(1000, 500));
    EXPECT_FALSE(Input::GetPointers()[1].down);

    input->PointerUp(2);
    engine.Step();
    ASSERT_EQ(Input::GetPointers().size(), 1u);
    engine.Step();
    EXPECT_TRUE(Input::GetPointers().empty());
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputSystemTest, AScriptDrivesTheFramesItNames) {
    std::vector<InputEvent> events;
    std::vector<std::string> errors;
    // The script lists frame 3 after frame 4 on purpose; each event still happens in its own
    // frame. The first Step is frame 1, so Right goes down in the second.
    ASSERT_TRUE(InputScript::Parse("2 press Right\n4 release Right\n3 click 100 200\n", "s.txt",
                                   events, errors));
    input->AddScript(events);
    engine.Step();
    EXPECT_FALSE(Input::GetKey("Right"));
    engine.Step();
    EXPECT_TRUE(Input::GetKeyDown("Right"));
    engine.Step();
    ASSERT_EQ(Input::GetPointers().size(), 1u);
    const PointerState p = Input::GetPointers()[0];
    // The click's down and up fall in the same frame, so the pointer shows both edges and is not
    // held.
    EXPECT_TRUE(p.down && p.up && !p.held);
    EXPECT_EQ(p.position, Vector2(100, 200));
    engine.Step();
    EXPECT_TRUE(Input::GetKeyUp("Right"));
}

// What one run applied, frame by frame, from recorded input.
std::vector<std::vector<InputEvent>> Replay(const std::vector<InputEvent>& script, int frames) {
    // A new engine starts at frame 0 with no keys held, so the replay owes nothing to the live
    // run.
    Engine engine;
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.GetSystem<InputSystem>()->AddScript(script);
    std::vector<std::vector<InputEvent>> applied;
    for (int i = 0; i < frames; ++i) {
        engine.Step();
        applied.push_back(engine.GetSystem<InputSystem>()->frameEvents());
    }
    return applied;
}

TEST_F(InputSystemTest, ARecordingReplaysTheSameInputFrameByFrame) {
    const std::string path = ::testing::TempDir() + "/input_record_test.txt";
    std::string error;
    ASSERT_TRUE(input->StartRecording(path, 7, error)) << error;

    std::vector<std::vector<InputEvent>> live;
    auto step = [&] {
        engine.Step();
        // The events are copied after each step because frameEvents covers only the frame just
        // run.
        live.push_back(input->frameEvents());
    };
    input->Press("Left Shift");
    // The replay has no gamepad, so this button must be recorded as an event that a script can
    // hold.
    input->SetGamepadControl(0, "a", 1);
    step();
    input->PointerMove(0, {1.5f, 2.25f});
    input->PointerMove(0, {640.125f, 360});  // one move a frame is kept
    input->PointerDown(3, {0.1f, 719.9f});
    step();
    // A step without new input checks that the replay keeps the gap between the events of frames 2
    // and 4.
    step();
    input->Release("Left Shift");
    input->PointerUp(3);
    input->SetGamepadControl(0, "a", 0);
    step();
    // Recording ends before the file is loaded, so the file read back is a finished one.
    input->StopRecording();

    std::vector<InputEvent> recorded;
    std::vector<std::string> errors;
    ASSERT_TRUE(InputScript::Load(path, recorded, errors)) << errors.front();
    // Three calls were made before the second step, but the two moves of pointer 0 merge into the
    // later one, leaving a move and a down.
    EXPECT_EQ(live[1].size(), 2u);
    // Four matches the number of live steps; the lists must agree in length as well as in content.
    EXPECT_EQ(Replay(recorded, 4), live);
}

}  // namespace
}  // namespace df::test
