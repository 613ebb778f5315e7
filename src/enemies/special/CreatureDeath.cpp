/*
 * Carries out one of three death behaviours on an enemy passed in by its owner, keeping no state
 * of its own.
 */
#include "enemies/special/CreatureDeath.h"

#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "pool/SpawnSystemHelper.h"

namespace df {

void CreatureDeath::Leave(GameObject& self, DIEBEHAVIOR behaviour,
                          const Ref<GameObject>& destroyEffect, Controller2D* controller,
                          Vector3& velocity) {
    switch (behaviour) {
        case DIEBEHAVIOR::FALLOUT:
            if (controller) {
                // With physics handling off, the ground no longer stops the body.
                controller->HandlePhysic = false;
            }
            // Replaces the caller's velocity, dropping any sideways speed.
            velocity = Vector3(0, kFalloutLaunchSpeed, 0);
            Engine::Current().Destroy(&self, kRemoveDelay);
            break;
        case DIEBEHAVIOR::BLOWUP:
            // The effect is optional; the enemy is destroyed immediately either way, with no
            // kRemoveDelay.
            if (destroyEffect) {
                SpawnSystemHelper::GetNextObject(destroyEffect.get(), true,
                                                 Vector2(self.transform().position()));
            }
            Engine::Current().Destroy(&self);
            break;
        case DIEBEHAVIOR::NORMAL:
            Engine::Current().Destroy(&self, kRemoveDelay);
            break;
    }
}

}  // namespace df
