/*
 * Checks how loud a source is heard from its distance to the listener, its blend, its own volume
 * and the master volume. The tests read audibleVolume() straight after placing objects, mostly
 * without stepping the engine, so the value has to follow the current positions and active states.
 * The parameterized test covers the falloff curve, and the others cover multiplied volumes, the
 * choice of listener and a scene that has none.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace df::test {
namespace {

struct FalloffCase {
    const char* what;
    float blend;
    Vector3 at;  // the source; the listener sits at (0, 0, -10) like the camera
    float heard;
};

// Test names print the case, not its bytes.
void PrintTo(const FalloffCase& c, std::ostream* os) {
    *os << c.what;
}

// The TEST_F tests below share this fixture but have no parameter, so GetParam() must stay inside
// the TEST_P body.
class AudioFalloffTest : public AudioWorld, public ::testing::WithParamInterface<FalloffCase> {};

TEST_P(AudioFalloffTest, VolumeFallsLinearlyBetweenMinAndMaxDistance) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<AudioListener>();
    AudioSource* s = Source(Clip("hum", 1));
    s->spatialBlend = GetParam().blend;
    s->minDistance = 2;
    s->maxDistance = 12;
    // Between the two distances the volume is (max - d) / (max - min): at 7 that is (12 - 7) / 10
    // = 0.5. The "Below" case expects (12 - 9.5) / 10 = 0.25, which holds only if the listener's z
    // of -10 is left out of the distance. A blend of 0.5 mixes half of full volume with half of
    // the falloff, so 0.5 becomes 0.75.
    s->transform()->SetPosition(GetParam().at);
    EXPECT_NEAR(s->audibleVolume(), GetParam().heard, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Distances, AudioFalloffTest,
                         ::testing::Values(FalloffCase{"Inside", 1, {1, 0, 0}, 1},
                                           FalloffCase{"AtMin", 1, {2, 0, 0}, 1},
                                           FalloffCase{"Halfway", 1, {7, 0, 0}, 0.5f},
                                           FalloffCase{"Below", 1, {0, -9.5f, 0}, 0.25f},
                                           FalloffCase{"AtMax", 1, {12, 0, 0}, 0},
                                           FalloffCase{"Beyond", 1, {40, 0, 0}, 0},
                                           FalloffCase{"HalfPositional", 0.5f, {7, 0, 0}, 0.75f},
                                           FalloffCase{"Flat", 0, {40, 0, 0}, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST_F(AudioFalloffTest, VolumeMasterAndDistanceMultiply) {
    GameObject::Create("Ear")->AddComponent<AudioListener>();
    AudioSource* s = Source(Clip("hum", 1));
    s->volume = 0.8f;
    s->spatialBlend = 1;
    s->minDistance = 0;
    s->maxDistance = 10;
    s->transform()->SetPosition({5, 0, 0});
    audio->SetMasterVolume(0.5f);
    // The source is 5 of 10 units away, a falloff of 0.5, so the product is 0.2.
    EXPECT_NEAR(s->audibleVolume(), 0.8f * 0.5f * 0.5f, 1e-5);
}

TEST_F(AudioFalloffTest, TheListenerFollowsItsObjectAndAnInactiveOneHearsNothing) {
    GameObject* first = GameObject::Create("First");
    first->AddComponent<AudioListener>();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<AudioListener>();
    second->transform().SetPosition({10, 0, 0});
    AudioSource* s = Source(Clip("hum", 1));
    s->spatialBlend = 1;
    s->minDistance = 0;
    s->maxDistance = 10;
    s->transform()->SetPosition({10, 0, 0});
    EXPECT_NEAR(s->audibleVolume(), 0, 1e-5);  // the first listener hears, 10 away
    first->transform().SetPosition({5, 0, 0});
    EXPECT_NEAR(s->audibleVolume(), 0.5f, 1e-5);
    first->SetActive(false);
    EXPECT_NEAR(s->audibleVolume(), 1, 1e-5);  // now the second, right beside it
}

TEST_F(AudioFalloffTest, WithoutAListenerPositionalSoundsAreHeardFullWithOneWarning) {
    LogCapture log;
    AudioSource* s = Source(Clip("hum", 1));
    s->spatialBlend = 1;
    s->transform()->SetPosition({1000, 0, 0});
    s->loop = true;
    s->Play();
    // Several frames are run so that a warning repeated per frame would raise the count above one.
    engine.Run(3);
    EXPECT_EQ(s->audibleVolume(), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, "no AudioListener"), 1);
}

}  // namespace
}  // namespace df::test
