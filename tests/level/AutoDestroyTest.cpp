/*
 * Checks that AutoDestroy removes its object after the set time, or just deactivates it when
 * onlyDisactive is set, and that each activation starts the time afresh.
 */
#include <gtest/gtest.h>

#include "level/AutoDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace df::test {
namespace {

constexpr int kFramesPerSecond = 60;

// Configured while inactive: the timer starts on activation.
GameObject* Puff(bool onlyDeactivate) {
    GameObject* o = GameObject::Create("Puff");
    o->SetActive(false);
    auto* timer = o->AddComponent<AutoDestroy>();
    timer->onlyDisactive = onlyDeactivate;
    timer->destroyAfterTime = 0.5f;
    o->SetActive(true);
    return o;
}

TEST(AutoDestroyTest, RemovesItsObjectAfterTheTime) {
    Engine engine;
    // The Ref turns false once the object is destroyed, which a plain pointer could not show.
    const Ref<GameObject> puff(Puff(false));
    engine.Run(kFramesPerSecond / 2 - 2);
    EXPECT_TRUE(puff);
    engine.Run(3);
    EXPECT_FALSE(puff);
}

TEST(AutoDestroyTest, APooledObjectIsOnlyDeactivatedAndTimesAgainOnEachActivation) {
    Engine engine;
    GameObject* o = Puff(true);
    engine.Run(kFramesPerSecond / 2 + 1);
    ASSERT_FALSE(o->activeSelf());

    o->SetActive(true);
    engine.Run(kFramesPerSecond / 4);
    o->SetActive(false);  // returned early: the old wait must not end the next use
    o->SetActive(true);
    // 15 + 28 = 43 frames since the first of these activations, past the 30 of its wait, but 28
    // since the latest, so the object must still be active.
    engine.Run(kFramesPerSecond / 2 - 2);
    EXPECT_TRUE(o->activeSelf());
    engine.Run(3);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace df::test
