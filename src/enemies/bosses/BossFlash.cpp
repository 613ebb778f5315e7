/*
 * Blinks a sprite in timed steps while a caller's flag is raised.
 */
#include "enemies/bosses/BossFlash.h"

#include "platform/render/SpriteRenderer.h"

namespace df {

Routine BossFlash::Play(Ref<SpriteRenderer> image, float seconds, bool* flashing) {
    *flashing = true;
    // The cast drops a partial flash: 1.5 seconds gives 3.75, so 3 flashes lasting 1.2 seconds.
    const int n = static_cast<int>(seconds * 0.5f / kStep);
    for (int i = 0; i < n && image; ++i) {
        image->SetFlash(true);
        co_await WaitForSeconds(kStep);
        // The sprite may vanish during the wait.
        if (image) {
            image->SetFlash(false);
        }
        co_await WaitForSeconds(kStep);
    }
    if (image) {
        image->SetFlash(false);
    }
    *flashing = false;
}

}  // namespace df
