/*
 * Publishes the designer's values through Instance. GameOptions takes its default keys from here
 * before it tries DefaultValueKeyboard, and the bullet limit is copied into GlobalValue at the
 * start.
 */
#include "values/DefaultValue.h"

#include "platform/core/Engine.h"
#include "values/GlobalValue.h"

namespace df {

void DefaultValue::Reflect(Reflector<DefaultValue>& r) {
    r.Field("defaultLives", &DefaultValue::defaultLives);
    r.Field("defaultCoin", &DefaultValue::defaultCoin);
    r.Field("normalBulletLimited", &DefaultValue::normalBulletLimited);
    r.Field("defaultBulletMax", &DefaultValue::defaultBulletMax);
    r.Field("defaultBullet", &DefaultValue::defaultBullet);
    r.Field("livePrice", &DefaultValue::livePrice);
    r.Field("bulletPrice", &DefaultValue::bulletPrice);
    r.Field("keyMoveLeft", &DefaultValue::keyMoveLeft);
    r.Field("keyMoveRight", &DefaultValue::keyMoveRight);
    r.Field("keyMoveDown", &DefaultValue::keyMoveDown);
    r.Field("keyJump", &DefaultValue::keyJump);
    r.Field("keyNormalBullet", &DefaultValue::keyNormalBullet);
    r.Field("keyPause", &DefaultValue::keyPause);
}

// Set in Awake because DefaultValueKeyboard tests Instance in its own Awake and gives way when it
// is set.
void DefaultValue::Awake() {
    Instance = this;
}

void DefaultValue::Start() {
    GlobalValue::normalBulletLimited = normalBulletLimited;
    // Keeps the object, and with it the default keys, alive when another scene loads.
    Engine::Current().DontDestroyOnLoad(gameObject());
}

DF_REGISTER_COMPONENT(DefaultValue);

}  // namespace df
