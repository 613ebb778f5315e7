/*
 * Runs a particle system for set stretches of game time and checks how many particles are alive
 * after each. Nothing is drawn: an engine steps at 60 frames per second and the tests read counts
 * and state between runs. Particles outlive the tests by default, so a count only falls through
 * Clear, deactivation or a short lifetime asked for. A fixed random seed keeps runs repeatable.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace df {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { Random::InitState(7); }
    // Both ends of the lifetime range are equal, so no particle dies early by chance. The long
    // duration keeps the system from looping unless a test shortens it.
    ParticleSystem* MakeSystem(float rate, float lifetime = 100) {
        GameObject* o = GameObject::Create("Sparks");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->rateOverTime = rate;
        ps->startLifetime = {lifetime, lifetime};
        ps->duration = 1000;
        return ps;
    }
    // Rounding rather than truncating keeps a float error from losing a frame: 0.4 s must give 24
    // frames, not 23.
    void Seconds(float s) { engine_.Run(static_cast<int>(std::lround(s * 60))); }
    Engine engine_;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWhileEmissionIsOn) {
    ParticleSystem* ps = MakeSystem(10);
    EXPECT_TRUE(ps->isPlaying());  // plays on activation
    Seconds(1);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->SetEmission(false);
    Seconds(1);
    EXPECT_EQ(ps->particleCount(), 10);
    // The second spent switched off is not made up for: half a second at 10 per second adds just
    // 5, giving 15.
    ps->SetEmission(true);
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 15);
    ps->Stop();
    Seconds(1);
    EXPECT_EQ(ps->particleCount(), 15);
    EXPECT_FALSE(ps->isPlaying());
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = MakeSystem(60, 0.5f);
    // 60 per second living 0.5 s makes 30. The margin of 1 allows for which side of a frame births
    // and deaths fall on.
    Seconds(2);
    // Half a second's worth is alive at any moment.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Stop();
    // 0.6 s outlasts the 0.5 s lifetime, so the last particle emitted before Stop is gone too.
    Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleUnlessEmissionIsOff) {
    ParticleSystem* ps = MakeSystem(0);
    ps->duration = 1;
    ps->bursts = {{0.5f, 8}};
    // The checks fall at 0.4, 0.6, 1.6 and 2.6 s. Bursts are due at 0.5 and 1.5, and the one at
    // 2.5 is skipped because emission is off by then.
    Seconds(0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 8);
    Seconds(1);  // the next loop's burst
    EXPECT_EQ(ps->particleCount(), 16);
    ps->SetEmission(false);
    Seconds(1);
    EXPECT_EQ(ps->particleCount(), 16);
}

TEST_F(ParticleSystemTest, RestartsWhenItsObjectIsActivatedAgain) {
    ParticleSystem* ps = MakeSystem(0);
    ps->bursts = {{0, 5}};
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);  // the time-0 burst goes off at the restart
    EXPECT_TRUE(ps->isPlaying());
    // No frame has been run, so the burst fires inside SetActive itself. The second round gives 5
    // again, not 10, because a restart begins with no particles.
    EXPECT_EQ(ps->particleCount(), 5);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->playOnAwake = false;
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, APausedGameFreezesItAndTheCapHolds) {
    ParticleSystem* ps = MakeSystem(600);
    ps->maxParticles = 50;
    Seconds(1);
    EXPECT_EQ(ps->particleCount(), 50);
    // The cap is lifted before the freeze, so that the count of 0 below can only come from the
    // stopped time and not from the limit.
    ps->maxParticles = 1000;
    ps->Clear();
    engine_.SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_NEAR(ps->time(), 1.0f, 1e-4f);  // time stood still after the first second
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&] {
        // Seeding inside the lambda puts both runs at the same point of the random sequence. Half
        // a second at 30 per second gives the 15 positions, which are compared exactly, without a
        // tolerance.
        Random::InitState(42);
        Engine engine;
        GameObject* o = GameObject::Create("Sparks");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->startSpeed = {1, 5};
        ps->spreadAngle = 90;
        ps->rateOverTime = 30;
        engine.Run(30);
        return ps->particlePositions();
    };
    const std::vector<Vector2> first = run();
    EXPECT_EQ(first.size(), 15u);
    EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace df
