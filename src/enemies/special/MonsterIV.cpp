/*
 * Draws a line from an anchor to a creature held by a spring, and tears the creature loose when it
 * is hit. Start fetches the line, the joint and the body, Update keeps the line's ends in place,
 * and TakeDamage takes the whole set-up apart. Each of these parts is optional and is checked
 * before use.
 */
#include "enemies/special/MonsterIV.h"

#include "items/EnemySpawnItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "platform/render/LineRenderer.h"
#include "sound/SoundManager.h"

namespace df {

void MonsterIV::Reflect(Reflector<MonsterIV>& r) {
    r.Field("soundDead", &MonsterIV::soundDead);
    r.Field("deadFx", &MonsterIV::deadFx);
    r.Field("linePoint", &MonsterIV::linePoint);
}

void MonsterIV::Start() {
    line = GetComponent<LineRenderer>();
    springJoint = GetComponent<SpringJoint2D>();
    rig = GetComponent<Rigidbody2D>();
}

// Both ends are set anew each frame, as the spring may move the body.
void MonsterIV::Update() {
    if (line && linePoint) {
        line->SetPositions({linePoint->transform().position(), transform()->position()});
    }
}

void MonsterIV::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                           Vector3 /*hitPoint*/) {
    // Two colliders hit by one blast would kill it twice.
    if (isDead) {
        return;
    }
    // The object lives on until the delayed removal, so the flag also has to block hits in later
    // frames.
    isDead = true;
    SoundManager::PlaySfx(soundDead);
    if (deadFx) {
        Engine::Current().Instantiate(*deadFx, transform()->position(), Quaternion::identity());
    }
    if (auto* drops = GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }
    for (auto* box : gameObject()->GetComponentsInChildren<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    for (auto* circle : gameObject()->GetComponentsInChildren<CircleCollider2D>()) {
        circle->SetEnabled(false);
    }
    // With the joint left on, the spring would keep pulling the body back to its anchor.
    if (springJoint) {
        springJoint->SetEnabled(false);
    }
    if (line) {
        line->SetEnabled(false);
    }
    if (rig) {
        // Clearing the swing first makes the push act from rest, whatever the motion at the moment
        // of the hit.
        rig->SetVelocity({0, 0});
        rig->AddForce({0, kTearOffForce});
    }
    Engine::Current().Destroy(gameObject(), kRemoveDelay);
}

DF_REGISTER_COMPONENT(MonsterIV);

}  // namespace df
