#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedTemplate.h"
#include "enemies/EnemyFixture.h"
#include "platform/audio/AudioSystem.h"
#include "sound/SoundManager.h"

namespace df::test {
namespace {

// The shipped minion caller with the sound on, in the small enemy level.
class ShippedCallerSoundTest : public EnemyWorld {
  protected:
    ShippedCallerSoundTest() {
        engine.AddSystem(std::make_unique<AudioSystem>(true));
        GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    // The clips started in this frame and in the next `frames` frames.
    std::vector<std::string> Heard(int frames) {
        std::vector<std::string> clips;
        for (int i = 0; i <= frames; ++i) {
            if (i > 0) {
                engine.Step();
            }
            for (const AudioSystem::Started& s : AudioSystem::Get()->startedThisFrame()) {
                clips.push_back(s.clip);
            }
        }
        return clips;
    }
};

// The caller blows its own horn when it sees the hero, and yelps and falls in its own voice,
// not with the common enemy sounds.
TEST_F(ShippedCallerSoundTest, SeeingBeingHurtAndDyingSoundItsOwnVoice) {
    using ::testing::Contains;
    using ::testing::HasSubstr;
    using ::testing::Not;
    Floor();
    MakeHero({3, 0});
    ASSERT_NE(StartShippedLevelPool(), nullptr);
    Begin();
    GameObject* caller = PlaceShippedTemplate("templates/enemies/Caller", {0, 0});
    ASSERT_NE(caller, nullptr);
    EXPECT_THAT(Heard(60), Contains(HasSubstr("caller_horn")));
    auto* enemy = caller->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    enemy->TakeDamage(1, {0, 0}, hero->gameObject(), {0, 0.4f, 0});
    std::vector<std::string> hurt = Heard(2);
    EXPECT_THAT(hurt, Contains(HasSubstr("caller_hurt")));
    EXPECT_THAT(hurt, Not(Contains(HasSubstr("enemy_hurt"))));
    enemy->TakeDamage(100, {0, 0}, hero->gameObject(), {0, 0.4f, 0});
    EXPECT_THAT(Heard(2), Contains(HasSubstr("caller_die")));
}

}  // namespace
}  // namespace df::test
