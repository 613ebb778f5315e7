/*
 * Throws a piece of debris with random speed and spin, then runs two countdowns on it. When
 * delayToCollision runs out the collider comes on, and when timeToLive runs out the sprite fades
 * until the object is destroyed. Start keeps the sprite's colour, which Update needs for the fade.
 */
#include "items/BlockDestroyEffect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace df {

void BlockDestroyEffect::Reflect(Reflector<BlockDestroyEffect>& r) {
    r.Field("forceMin", &BlockDestroyEffect::forceMin);
    r.Field("forceMax", &BlockDestroyEffect::forceMax);
    r.Field("torqueMin", &BlockDestroyEffect::torqueMin);
    r.Field("torqueMax", &BlockDestroyEffect::torqueMax);
    r.Field("timeToLive", &BlockDestroyEffect::timeToLive);
    r.Field("delayToCollision", &BlockDestroyEffect::delayToCollision);
}

void BlockDestroyEffect::Start() {
    if (auto* collider = GetComponent<Collider2D>()) {
        // The collider is off at launch, so the piece can leave the spot where it appears without
        // bumping into what surrounds it.
        collider->SetEnabled(false);
    }
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        color = sprite->color;
    }
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->SetVelocity(
            {Random::Range(forceMin.x, forceMax.x), Random::Range(forceMin.y, forceMax.y)});
        body->AddTorque(Random::Range(torqueMin, torqueMax));
    }
}

void BlockDestroyEffect::Update() {
    timeToLive -= Time::deltaTime();
    delayToCollision -= Time::deltaTime();
    if (delayToCollision <= 0) {
        if (auto* collider = GetComponent<Collider2D>()) {
            collider->SetEnabled(true);
        }
    }
    if (timeToLive > 0) {
        return;
    }
    // Each frame keeps 95% of alpha, so it never quite reaches 0 and needs the kGoneAlpha limit.
    // From 1 it drops below 0.05 on the 59th fading frame, about one second at 60 frames per
    // second; the fade follows the frame rate, not the clock.
    alpha += (0 - alpha) * kFadeStep;
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        sprite->color = Color{color.r, color.g, color.b, alpha};
    }
    if (alpha < kGoneAlpha) {
        Engine::Current().Destroy(gameObject());
    }
}

DF_REGISTER_COMPONENT(BlockDestroyEffect);

}  // namespace df
