/*
 * Turns the level being played into a world index and uses it to pick a sprite for the quad and a
 * background color for the camera. Both choices are made once, in Awake, so levelPlaying must be
 * set before the scene loads.
 */
#include "session/WorldBackdrop.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ScrollingQuad.h"
#include "session/WorldUnlock.h"
#include "values/GlobalValue.h"

namespace df {

void WorldBackdrop::Reflect(Reflector<WorldBackdrop>& r) {
    r.Field("sprites", &WorldBackdrop::sprites);
    r.Field("skies", &WorldBackdrop::skies);
}

int WorldBackdrop::WorldOf(int level, int worlds) {
    if (worlds <= 0) {
        return 0;
    }
    // Subtracting one keeps a world's last level in that world: level 10 gives 0 and level 11
    // gives 1.
    const int world = level <= 0 ? 0 : (level - 1) / WorldUnlock::kLevelsPerWorld;
    // With 3 worlds, level 45 gives 4 and is clamped to 2. The early return above keeps the upper
    // bound from falling below 0.
    return std::clamp(world, 0, worlds - 1);
}

void WorldBackdrop::Awake() {
    if (!sprites.empty()) {
        if (auto* quad = GetComponent<ScrollingQuad>()) {
            const int i = WorldOf(GlobalValue::levelPlaying, static_cast<int>(sprites.size()));
            quad->sprite = sprites[static_cast<size_t>(i)];
        }
    }
    // The index is worked out again from this list's own size, as the two lists may differ in
    // length.
    if (!skies.empty()) {
        if (auto* camera = gameObject()->GetComponentInParent<Camera>()) {
            const int i = WorldOf(GlobalValue::levelPlaying, static_cast<int>(skies.size()));
            camera->backgroundColor = skies[static_cast<size_t>(i)];
        }
    }
}

DF_REGISTER_COMPONENT(WorldBackdrop);

}  // namespace df
