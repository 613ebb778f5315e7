/*
 * Start attaches a loop through SoundManager, and a repeating Check then turns its volume up or
 * down without stopping it. lastPos links one check to the next, so movement is judged over the
 * interval between two checks.
 */
#include "level/PlaySoundWhenObjMovingHelper.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void PlaySoundWhenObjMovingHelper::Reflect(Reflector<PlaySoundWhenObjMovingHelper>& r) {
    r.Field("volume", &PlaySoundWhenObjMovingHelper::volume);
    r.Field("movingSound", &PlaySoundWhenObjMovingHelper::movingSound);
    r.Field("playDistancePlayer", &PlaySoundWhenObjMovingHelper::playDistancePlayer);
    r.Operation("Check", &PlaySoundWhenObjMovingHelper::Check);
}

void PlaySoundWhenObjMovingHelper::Start() {
    soundScr = SoundManager::AddSilentLoop(*gameObject(), movingSound);
    // Set before the first Check, which therefore sees no movement and leaves the loop at zero
    // volume.
    lastPos = transform()->position();
    Check();
    InvokeRepeating("Check", &PlaySoundWhenObjMovingHelper::Check, kCheckInterval, kCheckInterval);
}

void PlaySoundWhenObjMovingHelper::Check() {
    if (!soundScr) {
        return;
    }
    const Vector3 here = transform()->position();
    const df::Player* hero = GameManager::HeroOrNull();
    // Only the plane of play counts: the hero and the object may stand at different depths.
    const bool near =
        hero && Vector2::Distance(Vector2(here.x, here.y),
                                  Vector2(hero->transform()->position().x,
                                          hero->transform()->position().y)) < playDistancePlayer;
    soundScr->volume = here != lastPos && near ? volume : 0.0f;
    // Updated even when the hero is far, so an object that has since stopped is not taken for
    // moving when the hero comes near.
    lastPos = here;
}

DF_REGISTER_COMPONENT(PlaySoundWhenObjMovingHelper);

}  // namespace df
