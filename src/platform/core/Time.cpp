/*
 * Forwards each clock call to the engine that is current at that moment and keeps no state of its
 * own.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace df {

float Time::deltaTime() {
    return Engine::Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Current().unscaledDeltaTime();
}
float Time::time() {
    // Float steps grow with the value: from 131072 seconds (about 36 hours) they are 1/64 s, close
    // to a 60 Hz frame. timeAsDouble avoids this narrowing.
    return static_cast<float>(Engine::Current().time());
}
double Time::timeAsDouble() {
    return Engine::Current().time();
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().unscaledTime());
}
float Time::fixedDeltaTime() {
    return Engine::kPhysicsStep;
}
float Time::fixedTime() {
    return static_cast<float>(Engine::Current().fixedTime());
}
float Time::timeScale() {
    return Engine::Current().timeScale();
}
void Time::SetTimeScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().realtimeSinceStartup());
}
long Time::frameCount() {
    return Engine::Current().frameCount();
}

}  // namespace df
