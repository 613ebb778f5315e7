/*
 * Checks a pressure plate that slides a door between two places and sends "On" and "Off" to a
 * receiver. The fixture wires plate, door and receiver together while the plate is inactive, then
 * runs one frame, which moves the door to its off place. One test times the slide in both
 * directions, the other follows the hero on, above and off the plate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedBuilder.h"
#include "gates/PressureSwitchEvent.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Time.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"

namespace df::test {
namespace {

// Writes down the messages it receives.
class SwitchMessageLog : public Component {
  public:
    std::vector<std::string> heard;
    void On() { heard.push_back("On"); }
    void Off() { heard.push_back("Off"); }
    // Registers both methods under the names the switch sends, so that a message finds them.
    static void Reflect(Reflector<SwitchMessageLog>& r) {
        r.Operation("On", &SwitchMessageLog::On);
        r.Operation("Off", &SwitchMessageLog::Off);
    }
};

// A floor with a switch plate at x = 0..1 on it, a hero beside it and a sliding door.
class PressureSwitchTest : public HeroTest {
  protected:
    void SetUp() override {
        TileGround("Floor", -20, 20);
        hero = MakeHero({-3, 0});
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        door = GameObject::Create("Door");
        door->transform().SetPosition({10, 0, 0});
        log = GameObject::Create("Receiver")->AddComponent<SwitchMessageLog>();
        plate = Solid("Plate", {0.5f, 0.1f}, {1, 0.2f});
        // Inactive until its fields are set, so the switch does not start without its target and
        // receiver.
        plate->SetActive(false);
        sw = plate->AddComponent<PressureSwitchEvent>();
        sw->moveTarget = true;
        sw->target = door;
        sw->targetObject = log->gameObject();
        plate->SetActive(true);
        engine.Step();
    }
    Vector3 Door() const { return door->transform().position(); }

    Player* hero = nullptr;
    GameObject* door = nullptr;
    GameObject* plate = nullptr;
    SwitchMessageLog* log = nullptr;
    PressureSwitchEvent* sw = nullptr;
};

TEST_F(PressureSwitchTest, SlidesTheTargetFromItsOffPlaceAtTheTwoSpeeds) {
    EXPECT_TRUE(Near(Door(), {11, 1, 0}, 1e-6f)) << "off place: placed + (1, 1)";
    sw->StandOnEvent(nullptr);  // a box: pressed for good
    // At 60 frames a second, 30 frames are half of the 1 s slide.
    engine.Run(30);
    EXPECT_TRUE(Near(Door(), {10.5f, 0.5f, 0}, 0.02f)) << "half way after 0.5 s";
    // 62 frames in all, two more than the slide needs; the tight tolerance then asks for the exact
    // end place.
    engine.Run(32);
    EXPECT_TRUE(Near(Door(), {10, 0, 0}, 1e-6f));
    EXPECT_EQ(log->heard, std::vector<std::string>{"On"});

    // The way back takes 20 frames: 10 reach the middle and 21 the end.
    sw->state = false;  // let it slide back: 1/3 s
    engine.Run(10);
    EXPECT_TRUE(Near(Door(), {10.5f, 0.5f, 0}, 0.02f));
    engine.Run(11);
    EXPECT_TRUE(Near(Door(), {11, 1, 0}, 1e-6f));
}

TEST_F(PressureSwitchTest, TheHeroReleasesItByLeavingTheGroundAndPressesAgainOnLanding) {
    // The plate's top is at y = 0.2, so the hero drops the last 0.05 onto it.
    hero->transform()->SetPosition({0.5f, 0.25f, 0});
    engine.Run(10);
    EXPECT_TRUE(sw->state);
    EXPECT_EQ(log->heard, std::vector<std::string>{"On"});

    hero->Jump();
    engine.Run(5);
    EXPECT_FALSE(sw->state) << "airborne";
    StepUntil([&] { return hero->isGrounded(); }, 120);
    engine.Run(2);
    EXPECT_TRUE(sw->state);
    EXPECT_EQ(log->heard, (std::vector<std::string>{"On", "Off", "On"}));

    // Walking off onto the floor keeps it pressed.
    hero->transform()->SetPosition({3, 0, 0});
    engine.Run(30);
    EXPECT_TRUE(sw->state);
    // Still three messages: leaving sideways sent no second "Off".
    EXPECT_EQ(log->heard.size(), 3u);
}

}  // namespace
}  // namespace df::test
