/*
 * Checks that hand-queued SDL events come out of Input as keys, pointers and quit state. The
 * fixture adds an InputSystem that reads SDL to an engine; the test pushes events, and
 * engine.Step() takes them in before the static Input calls are read. Events pushed after one step
 * show only after the next, so the finger lift and the quit need a second one.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace df::test {
namespace {

// SDL's own queue, filled by hand: no window is needed for the events subsystem.
class SdlInputSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InputSettings settings;
        settings.useSdl = true;
        engine.AddSystem(std::make_unique<InputSystem>(settings));
        input = engine.GetSystem<InputSystem>();
        if (!input->readsSdl()) {
            GTEST_SKIP() << "SDL's events subsystem does not start here";
        }
        // Starting SDL can queue events of its own, such as devices being added; dropping them
        // leaves only what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    Engine engine;
    InputSystem* input = nullptr;
};

TEST_F(SdlInputSourceTest, KeysMouseFingersAndPadsReachTheSamePath) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_LCTRL;
    Push(e);
    e.key.repeat = 1;  // auto-repeat is not a new press
    e.key.keysym.scancode = SDL_SCANCODE_R;
    Push(e);

    // SDL_Event is a union, so it is cleared before each new type lest old key fields be read as
    // motion fields.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 40;
    Push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;  // a finger posing as the mouse
    e.button.button = SDL_BUTTON_LEFT;
    Push(e);

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 9001;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    Push(e);

    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 4;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    Push(e);

    int forwarded = 0;
    // The comparison adds 1 or 0, so other event types passed to the handler would not change the
    // count.
    input->SetSdlEventHandler([&](const void* ev) {
        forwarded += static_cast<const SDL_Event*>(ev)->type == SDL_WINDOWEVENT;
    });
    e = {};
    e.type = SDL_WINDOWEVENT;
    Push(e);

    engine.Step();
    EXPECT_TRUE(Input::GetKeyDown("Left Ctrl"));
    EXPECT_FALSE(Input::GetKey("R"));
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    ASSERT_EQ(Input::GetPointers().size(), 1u);
    EXPECT_EQ(Input::GetPointers()[0].id, 1);
    // The finger's 0.25 and 0.5 are fractions: 0.25 * 1280 = 320 and 0.5 * 720 = 360.
    EXPECT_EQ(Input::GetPointers()[0].position, Vector2(320, 360));
    EXPECT_EQ(forwarded, 1);
    EXPECT_FALSE(input->quitRequested());

    e = {};
    e.type = SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 9001;
    Push(e);
    e = {};
    e.type = SDL_QUIT;
    Push(e);
    engine.Step();
    EXPECT_TRUE(Input::GetPointers()[0].up);
    EXPECT_TRUE(input->quitRequested());
}

}  // namespace
}  // namespace df::test
