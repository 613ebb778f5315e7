/*
 * Offers its keys through Instance only when no DefaultValue exists; GameOptions::DefaultKeys then
 * reads them as the defaults.
 */
#include "values/DefaultValueKeyboard.h"

#include "platform/core/Engine.h"
#include "values/DefaultValue.h"

namespace df {

void DefaultValueKeyboard::Reflect(Reflector<DefaultValueKeyboard>& r) {
    r.Field("keyMoveLeft", &DefaultValueKeyboard::keyMoveLeft);
    r.Field("keyMoveRight", &DefaultValueKeyboard::keyMoveRight);
    r.Field("keyMoveDown", &DefaultValueKeyboard::keyMoveDown);
    r.Field("keyJump", &DefaultValueKeyboard::keyJump);
    r.Field("keyNormalBullet", &DefaultValueKeyboard::keyNormalBullet);
    r.Field("keyPause", &DefaultValueKeyboard::keyPause);
}

void DefaultValueKeyboard::Awake() {
    // The whole game object goes, not just this component, and Instance is not set, so the menus'
    // bindings stay the only source.
    if (DefaultValue::Instance) {
        Engine::Current().Destroy(gameObject());
        return;
    }
    Instance = this;
}

DF_REGISTER_COMPONENT(DefaultValueKeyboard);

}  // namespace df
