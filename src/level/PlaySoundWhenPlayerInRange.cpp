/*
 * Start attaches a loop through SoundManager and runs Check at once, then every 0.1 s; Check
 * writes just the volume, so the loop is not restarted as the hero comes and goes.
 */
#include "level/PlaySoundWhenPlayerInRange.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void PlaySoundWhenPlayerInRange::Reflect(Reflector<PlaySoundWhenPlayerInRange>& r) {
    r.Field("volume", &PlaySoundWhenPlayerInRange::volume);
    r.Field("movingSound", &PlaySoundWhenPlayerInRange::movingSound);
    r.Field("playDistancePlayer", &PlaySoundWhenPlayerInRange::playDistancePlayer);
    r.Operation("Check", &PlaySoundWhenPlayerInRange::Check);
}

void PlaySoundWhenPlayerInRange::Start() {
    soundScr = SoundManager::AddSilentLoop(*gameObject(), movingSound);
    Check();
    InvokeRepeating("Check", &PlaySoundWhenPlayerInRange::Check, kCheckInterval, kCheckInterval);
}

void PlaySoundWhenPlayerInRange::Check() {
    if (!soundScr) {
        return;
    }
    const df::Player* hero = GameManager::HeroOrNull();
    // Depth counts here, and the limit itself is outside: with the default 6, offsets of (3, 4, 0)
    // give 5 and are heard, while (0, 6, 0) gives 6 and is silent.
    const bool near = hero && Vector3::Distance(transform()->position(),
                                                hero->transform()->position()) < playDistancePlayer;
    soundScr->volume = near ? volume : 0.0f;
}

DF_REGISTER_COMPONENT(PlaySoundWhenPlayerInRange);

}  // namespace df
