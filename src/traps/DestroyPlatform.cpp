/*
 * Runs a platform through cracking, vanishing and returning. StandOnEvent starts CrumbleCo, which
 * shows the cracked sprite, waits, then hides the platform and schedules GoBack. The object itself
 * is never destroyed: only its renderer and collider are switched off, which lets the delayed call
 * bring it back. isWorking covers the whole cycle and blocks a second one.
 */
#include "traps/DestroyPlatform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "pool/SpawnSystemHelper.h"
#include "sound/SoundManager.h"

namespace df {

void DestroyPlatform::Reflect(Reflector<DestroyPlatform>& r) {
    r.Field("crackedImage", &DestroyPlatform::crackedImage);
    r.Field("timeLive", &DestroyPlatform::timeLive);
    r.Field("destroyFX", &DestroyPlatform::destroyFX);
    r.Field("smokeFX", &DestroyPlatform::smokeFX);
    r.Field("contactSound", &DestroyPlatform::contactSound);
    r.Field("goBackIn", &DestroyPlatform::goBackIn);
    r.Operation("GoBack", &DestroyPlatform::GoBack);
}

void DestroyPlatform::Start() {
    spriteRen = GetComponent<SpriteRenderer>();
    col = GetComponent<Collider2D>();
    if (spriteRen) {
        // The whole sprite is saved before CrumbleCo can replace it with the cracked one.
        oriSprite = spriteRen->spriteRef();
    }
}

void DestroyPlatform::StandOnEvent(GameObject* /*instigator*/) {
    if (!isWorking) {
        StartRoutine(CrumbleCo());
    }
}

Routine DestroyPlatform::CrumbleCo() {
    // Set ahead of the wait, so steps taken while the platform cracks do not start more routines.
    isWorking = true;
    SoundManager::PlaySfx(contactSound);
    if (spriteRen && crackedImage.sprite) {
        spriteRen->SetSprite(crackedImage);
    }
    if (smokeFX) {
        SpawnSystemHelper::GetNextObject(smokeFX.get(), true, transform()->position());
    }
    co_await WaitForSeconds(timeLive);
    if (destroyFX) {
        // The effect keeps its template's own rotation, not the platform's.
        Engine::Current().Instantiate(*destroyFX, transform()->position(),
                                      destroyFX->transform().rotation());
    }
    if (spriteRen) {
        spriteRen->SetEnabled(false);
    }
    if (col) {
        col->SetEnabled(false);
    }
    // With timeLive 2 and goBackIn 3, the platform vanishes 2 seconds after the step and returns
    // at 5.
    Invoke("GoBack", &DestroyPlatform::GoBack, goBackIn);
}

void DestroyPlatform::GoBack() {
    if (spriteRen) {
        // The sprite is put back before the renderer is switched on, so the platform does not
        // reappear cracked.
        spriteRen->SetSprite(oriSprite);
        spriteRen->SetEnabled(true);
    }
    if (col) {
        col->SetEnabled(true);
    }
    isWorking = false;
}

void DestroyPlatform::WriteTrace(nlohmann::ordered_json& entry) const {
    // "crumbling" also covers the time the platform is hidden, since isWorking clears only in
    // GoBack.
    entry["state"] = isWorking ? "crumbling" : "whole";
}

DF_REGISTER_COMPONENT(DestroyPlatform);

}  // namespace df
