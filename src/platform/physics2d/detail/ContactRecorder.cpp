/*
 * Turns Box2D's contact callbacks into one collision event per pair of colliders. ShouldCollide
 * decides which fixtures may meet at all; BeginContact and EndContact count the touching fixtures
 * of each pair, and the first one records an event with its points and velocities. Deliver later
 * sends the recorded events to both sides, outside the step, where game code is free to change the
 * world.
 */
#include "platform/physics2d/detail/ContactRecorder.h"
#include "platform/physics2d/detail/B2Convert.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/detail/ColliderProxy.h"
#include "platform/physics2d/detail/ContactMessenger.h"
#include "platform/physics2d/detail/JointProxy.h"
#include "platform/physics2d/detail/PhysicsWorld.h"

namespace df {

namespace {

// Puts the smaller sequence first, so a pair has one key whichever fixture Box2D names first: 7
// and 3 give {3, 7}, as do 3 and 7.
std::pair<std::uint64_t, std::uint64_t> PairOf(const ColliderProxy& a, const ColliderProxy& b) {
    return a.sequence < b.sequence ? std::pair{a.sequence, b.sequence}
                                   : std::pair{b.sequence, a.sequence};
}

}  // namespace

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Triggers never take part in Box2D's contacts: our own pass reports them.
    if (fixtureA->IsSensor() || fixtureB->IsSensor()) {
        return false;
    }
    const ColliderProxy* a = PhysicsWorld::ProxyOf(fixtureA);
    const ColliderProxy* b = PhysicsWorld::ProxyOf(fixtureB);
    if (!a || !b) {
        return false;
    }
    return !world_.IgnoresLayerCollision(a->collider->gameObject()->layer(),
                                         b->collider->gameObject()->layer());
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const ColliderProxy* pa = PhysicsWorld::ProxyOf(fa);
    const ColliderProxy* pb = PhysicsWorld::ProxyOf(fb);
    // A new key starts at 0, so only the first fixture contact gets past this. A box lying across
    // two chain segments counts to 2 but is recorded once.
    if (!pa || !pb || ++touching_[PairOf(*pa, *pb)] != 1) {
        return;
    }
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const int count = contact->GetManifold()->pointCount;
    // Keep A the older collider so both sides see a stable order.
    const bool swap = pb->sequence < pa->sequence;
    const ColliderProxy& older = swap ? *pb : *pa;
    const ColliderProxy& newer = swap ? *pa : *pb;
    Begun e;
    e.a = older.collider;
    e.b = newer.collider;
    e.lifeA = older.life;
    e.lifeB = newer.life;
    e.normal = swap ? -ToVector(wm.normal) : ToVector(wm.normal);
    for (int i = 0; i < count; ++i) {
        e.points.push_back(ToVector(wm.points[i]));
        e.separations.push_back(wm.separations[i]);
    }
    // Without a manifold point the centre of mass of the first fixture's body stands in, so that
    // the velocities are still defined.
    const b2Vec2 at = count > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    // Taken now because the solver may have changed the velocities by the time the event is
    // delivered.
    e.velocityA = ToVector(older.body->GetLinearVelocityFromWorldPoint(at));
    e.velocityB = ToVector(newer.body->GetLinearVelocityFromWorldPoint(at));
    begun_.push_back(std::move(e));
}

void ContactRecorder::EndContact(b2Contact* contact) {
    const ColliderProxy* pa = PhysicsWorld::ProxyOf(contact->GetFixtureA());
    const ColliderProxy* pb = PhysicsWorld::ProxyOf(contact->GetFixtureB());
    if (!pa || !pb) {
        return;
    }
    auto it = touching_.find(PairOf(*pa, *pb));
    // The pair is forgotten when its last fixture contact ends, so the next touch begins anew. An
    // event already recorded stays in begun_, even if the contact ended in the same step.
    if (it != touching_.end() && --it->second <= 0) {
        touching_.erase(it);
    }
}

void ContactRecorder::SayGoodbye(b2Joint* joint) {
    // A body went away and took the joint with it; the spring waits to be attached again.
    if (auto* proxy = reinterpret_cast<JointProxy*>(joint->GetUserData().pointer)) {
        // Box2D frees the joint after this call, so the pointer must not outlive it.
        proxy->joint = nullptr;
    }
}

void ContactRecorder::Deliver(const std::vector<Begun>& begun) {
    for (const Begun& e : begun) {
        auto valid = [&e] {
            // The lifelines come first: the colliders may be dereferenced only once both are known
            // to exist.
            return e.lifeA->object && e.lifeB->object && PhysicsWorld::IsRegistered(*e.a) &&
                   PhysicsWorld::IsRegistered(*e.b);
        };
        if (!valid()) {
            continue;
        }
        auto side = [&e](bool forA) {
            Collision2D c;
            Collider2D* self = forA ? e.a : e.b;
            Collider2D* other = forA ? e.b : e.a;
            c.collider = other;
            c.otherCollider = self;
            c.rigidbody = other->attachedRigidbody();
            c.otherRigidbody = self->attachedRigidbody();
            // The velocity of the other collider as seen from the receiver. With A at rest and B
            // falling at (0, -5), A is told (0, -5) and B is told (0, 5).
            c.relativeVelocity = forA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
            // The normal pushes the receiver away from the other collider.
            const Vector2 n = forA ? -e.normal : e.normal;
            for (size_t i = 0; i < e.points.size(); ++i) {
                c.contacts.push_back({e.points[i], n, e.separations[i], other, self});
            }
            return c;
        };
        const Collision2D forA = side(true);
        ContactMessenger::SendCollision(*e.a, forA, valid);
        // The callbacks on A may have removed either collider. B's view is built only after them,
        // so it shows the bodies the colliders are attached to by then.
        if (valid()) {
            const Collision2D forB = side(false);
            ContactMessenger::SendCollision(*e.b, forB, valid);
        }
    }
}

}  // namespace df
