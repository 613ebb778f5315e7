/*
 * Keeps a Box2D world matched to the scene's transforms, colliders, rigidbodies and springs, and a
 * separate query index matched to both. Transform and shape edits only put a node on the dirty
 * list; SyncTransforms later moves bodies and rebuilds fixtures from it. A collider's fixtures sit
 * on the nearest rigidbody at or above its object, or else on a static body belonging to its own
 * node. Step syncs, simulates, writes moved bodies back to their transforms, delivers contact
 * callbacks, syncs again and runs the trigger pass. The containers here own the proxies and nodes,
 * while components, nodes and bodies hold raw pointers to them, so removal has to unlink before it
 * erases.
 */
#include "platform/physics2d/detail/PhysicsWorld.h"
#include "platform/physics2d/detail/B2Convert.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "platform/physics2d/detail/BodyProxy.h"
#include "platform/physics2d/detail/ColliderProxy.h"
#include "platform/physics2d/detail/JointProxy.h"
#include "platform/physics2d/detail/PhysicsNode.h"
#include "platform/physics2d/detail/ShapeFactory.h"

namespace df {

namespace {

// Solver passes per step: more of them make stacks and joints firmer and cost more time.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// The same for every fixture, so the areas of the shapes alone decide the centre of mass and how
// inertia is spread; ApplyMass then scales the total to the rigidbody's own mass.
constexpr float kDensity = 1;
// Placements closer than this are the same one: write-backs leave float noise behind.
constexpr float kFrameTolerance = 2e-4f;
// Below this a placement is flattened and its shapes vanish on purpose.
constexpr float kFlatDeterminant = 1e-8f;
constexpr Vector2 kDefaultGravity{0, -9.81f};

// Dynamic leaves the switch by `break`, so it shares the final return with any value outside the
// enum.
b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// World → body frame.
Affine2 InverseOf(const b2Transform& xf) {
    // A body transform has no scale, so the inverse is the transposed rotation plus the rotated,
    // negated position. Body at (2, 0) turned 90°: c = 0, s = 1 gives {0, 1, -1, 0, 0, 2}, and the
    // world point (2, 1) maps to x = 1, y = -2 + 2 = 0, one unit along the body's own x axis.
    const float c = xf.q.c;
    const float s = xf.q.s;
    const b2Vec2 p = xf.p;
    return {c, s, -s, c, -(c * p.x + s * p.y), -(-s * p.x + c * p.y)};
}

// Compares bits, not values: 0 and -0 count as different. An error in that direction costs one
// needless move in SyncNode and never hides a real one.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

// Removes the first match and keeps the order of the rest; a value that is not in the list is
// ignored.
template <class T>
void EraseValue(std::vector<T*>& v, const T* value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) {
        v.erase(it);
    }
}

}  // namespace

// One recorder serves as contact filter, contact listener and destruction listener, so Box2D asks
// and reports to a single object for the life of the world.
PhysicsWorld::PhysicsWorld() : world_(ToB2(kDefaultGravity)), recorder_(*this) {
    world_.SetContactFilter(&recorder_);
    world_.SetContactListener(&recorder_);
    world_.SetDestructionListener(&recorder_);
}

PhysicsWorld::~PhysicsWorld() {
    // Anything still held loses its link quietly; Box2D frees its own side with the world.
    world_.SetDestructionListener(nullptr);
    // From here on components are cut loose. They may outlive the world, and with proxy_ null the
    // static lookups such as BodyExists and BodyOf answer as they do for a component that was
    // never registered.
    world_.SetContactListener(nullptr);
    for (auto& [collider, proxy] : colliders_) {
        proxy->collider->proxy_ = nullptr;
    }
    for (auto& body : bodies_) {
        body->rigidbody->proxy_ = nullptr;
    }
    for (auto& spring : springs_) {
        spring->spring->proxy_ = nullptr;
    }
    for (auto& [object, node] : nodes_) {
        // The listener slot is cleared only while it still points at this node; a different
        // listener found there is left in place.
        Transform& t = node->object.transform();
        if (t.listener() == node.get()) {
            t.SetListener(nullptr);
        }
    }
}

// ---- nodes ----

PhysicsNode& PhysicsWorld::NodeFor(GameObject& object) {
    // Returns the object's one node, creating it on first use. Nodes live behind unique_ptr, so
    // the pointers kept by the listener slot, the dirty list and the proxies stay valid when the
    // map grows.
    auto it = nodes_.find(&object);
    if (it != nodes_.end()) {
        return *it->second;
    }
    auto node = std::make_unique<PhysicsNode>(*this, object);
    Transform& t = object.transform();
    t.SetListener(node.get());
    // Reading the matrix leaves the transform clean, so its next change is reported.
    node->synced = t.localToWorldMatrix();
    PhysicsNode& ref = *node;
    nodes_.emplace(&object, std::move(node));
    return ref;
}

// Null both when the transform has no listener and when its listener is of some other type.
PhysicsNode* PhysicsWorld::NodeOf(const Transform& transform) {
    return dynamic_cast<PhysicsNode*>(transform.listener());
}

// A node stays as long as it has a collider, a rigidbody or a static body. Otherwise it is deleted
// here, so callers must not touch their reference after this call.
void PhysicsWorld::ReleaseNodeIfUnused(PhysicsNode& node) {
    if (!node.colliders.empty() || node.body || node.staticBody) {
        return;
    }
    // Entries are nulled rather than erased because SyncTransforms may be walking the list by
    // index; erasing would shift the nodes behind and make the walk skip one.
    std::replace(dirty_.begin(), dirty_.end(), &node, static_cast<PhysicsNode*>(nullptr));
    Transform& t = node.object.transform();
    if (t.listener() == &node) {
        t.SetListener(nullptr);
    }
    nodes_.erase(&node.object);
}

// Only queues the node. Several moves before the next sync collapse into one update, which reads
// the final matrix.
void PhysicsNode::OnTransformChanged() {
    world.MarkDirty(*this);
}

void PhysicsNode::OnLayerChanged() {
    world.LayerChanged(*this);
}

// Updates the query side only. p.layer is left as it was on purpose: SyncCollider and
// RefreshBodyLayers compare it with the object's layer to find fixtures whose Box2D pairs must be
// filtered again.
void PhysicsWorld::RefreshIndexBits(ColliderProxy& p) {
    const int layer = p.collider->gameObject()->layer();
    const std::uint64_t bits = QueryIndex::Bits(layer, p.collider->isTrigger_);
    for (int leaf : p.leaves) {
        index_.SetLayers(leaf, bits);
    }
    solids_.SetLayers(p, QueryIndex::Bits(layer, false));
}

void PhysicsWorld::LayerChanged(PhysicsNode& node) {
    // Queries read the layer as it is now, so the index follows at once.
    for (ColliderProxy* p : node.colliders) {
        RefreshIndexBits(*p);
    }
}

void PhysicsWorld::MarkDirty(PhysicsNode& node) {
    // The flag keeps a waiting node from being queued twice. WriteBack may clear the flag and
    // leave the entry in the list, so a node can turn up again; SyncNode returns at once for a
    // clean one.
    if (!node.dirty) {
        node.dirty = true;
        dirty_.push_back(&node);
    }
}

// Walks from the object itself up to the root and stops at the first node with a body. With bodies
// on both a grandparent and a parent, the parent's wins.
BodyProxy* PhysicsWorld::FindOwner(GameObject& object) const {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        PhysicsNode* n = NodeOf(*t);
        if (n && n->body) {
            return n->body;
        }
    }
    return nullptr;
}

b2Body* PhysicsWorld::StaticBodyFor(PhysicsNode& node) {
    if (!node.staticBody) {
        // A Box2D body has just a position and an angle. Scale and skew of the object are left
        // over and reach the shapes through the frame computed in AttachFixtures.
        const Affine2 placement = Affine2::FromMatrix(node.object.transform().localToWorldMatrix());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(placement.translation());
        def.angle = placement.Angle();
        // Enabled once it carries something solid: triggers alone need no Box2D proxies, since
        // our own pass reports them, and moving trigger areas would only churn Box2D's tree.
        def.enabled = false;
        node.staticBody = world_.CreateBody(&def);
    }
    return node.staticBody;
}

// The body is enabled exactly while at least one collider without an owner has non-trigger
// fixtures on it. Turning the last solid collider into a trigger therefore takes the body out of
// the simulation, and turning it back returns it.
void PhysicsWorld::UpdateStaticBodyEnabled(PhysicsNode& node) {
    if (!node.staticBody) {
        return;
    }
    bool solid = false;
    for (const ColliderProxy* p : node.colliders) {
        if (!p->owner && p->body == node.staticBody && !p->fixtures.empty() &&
            !p->collider->isTrigger_) {
            solid = true;
            break;
        }
    }
    if (node.staticBody->IsEnabled() != solid) {
        node.staticBody->SetEnabled(solid);
    }
}

// A collider whose fixtures were destroyed has a null body and no longer counts as a user. Call
// this before ReleaseNodeIfUnused, since a remaining static body keeps the node alive.
void PhysicsWorld::ReleaseStaticBodyIfUnused(PhysicsNode& node) {
    if (!node.staticBody) {
        return;
    }
    for (const ColliderProxy* p : node.colliders) {
        if (!p->owner && p->body == node.staticBody) {
            return;
        }
    }
    world_.DestroyBody(node.staticBody);
    node.staticBody = nullptr;
}

// ---- colliders ----

void PhysicsWorld::AddCollider(Collider2D& collider) {
    GameObject& object = *collider.gameObject();
    // Already registered. If it has no body, its shapes were not built yet or were torn down by
    // RemoveBody, so a build is queued again; with a body there is nothing to do.
    if (ColliderProxy* existing = collider.proxy_) {
        if (!existing->body) {
            existing->shapeDirty = true;
            MarkDirty(*existing->node);
        }
        return;
    }
    PhysicsNode& node = NodeFor(object);
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &collider;
    p.life = collider.lifeline();
    p.sequence = collider.sequence_;
    p.node = &node;
    node.colliders.push_back(&p);
    colliders_.emplace(&collider, std::move(owned));
    collider.proxy_ = &p;
    // Linked to its owner now, although it has no fixtures yet. SyncCollider looks the owner up
    // again, so a change of parent before the first build is still caught.
    p.owner = FindOwner(object);
    if (p.owner) {
        p.owner->colliders.push_back(&p);
    }
    // Shapes are built at the next sync (every query and step syncs first): setting fields
    // right after adding a collider, or a pool turning a fresh copy off again, costs nothing.
    p.shapeDirty = true;
    MarkDirty(node);
    // Trigger registration does not wait for the shapes; the first build reports them to the
    // tracker through Touch.
    if (collider.isTrigger_) {
        triggers_.AddTrigger(p);
    }
}

void PhysicsWorld::RemoveCollider(Collider2D& collider, bool sendExits) {
    ColliderProxy* p = collider.proxy_;
    if (!p) {
        return;
    }
    // DestroyFixtures still needs the owner, the node and the body, so the proxy is unlinked from
    // them only afterwards.
    triggers_.RemoveTrigger(*p);
    DestroyFixtures(*p);
    // After the shapes go (that marks the collider as changed), so the tracker keeps nothing
    // of it.
    const std::vector<TriggerTracker::Ended> gone = triggers_.Detach(*p);
    if (p->owner) {
        EraseValue(p->owner->colliders, p);
    }
    // Fetched before colliders_.erase, which frees the proxy and leaves p dangling.
    PhysicsNode& node = *p->node;
    EraseValue(node.colliders, p);
    collider.proxy_ = nullptr;
    colliders_.erase(&collider);
    ReleaseStaticBodyIfUnused(node);
    ReleaseNodeIfUnused(node);
    // Last, so the callbacks see a world that no longer holds this collider.
    if (sendExits) {
        TriggerTracker::SendExits(gone);
    }
}

// The rebuild waits for the next sync, so changing several fields in a row costs one build.
void PhysicsWorld::ColliderShapeChanged(Collider2D& collider) {
    if (ColliderProxy* p = collider.proxy_) {
        p->shapeDirty = true;
        MarkDirty(*p->node);
    }
}

void PhysicsWorld::ColliderTriggerChanged(Collider2D& collider) {
    ColliderProxy* p = collider.proxy_;
    if (!p) {
        return;
    }
    // Applied to the live fixtures without a rebuild. A collider that has none yet gets the flag
    // in BuildFixtures. Refilter makes Box2D ask the contact filter again about pairs that already
    // exist.
    for (b2Fixture* f : p->fixtures) {
        f->SetSensor(collider.isTrigger_);
        f->Refilter();
    }
    if (collider.isTrigger_) {
        triggers_.AddTrigger(*p);
    } else {
        triggers_.RemoveTrigger(*p);
    }
    triggers_.Touch(*p);
    RefreshIndexBits(*p);
    // Wake what rests on it while its contacts still say so.
    if (p->body) {
        WakeAround(*p->body);
    }
    // Comes last because disabling the static body destroys its contacts, and WakeAround above
    // walks them to find the neighbours.
    if (!p->owner) {
        UpdateStaticBodyEnabled(*p->node);
    }
}

// Friction and bounciness do not affect geometry, so the fixtures stay and the index is untouched.
// A collider not built yet picks the values up in BuildFixtures.
void PhysicsWorld::ColliderMaterialChanged(Collider2D& collider) {
    if (ColliderProxy* p = collider.proxy_) {
        for (b2Fixture* f : p->fixtures) {
            f->SetFriction(collider.friction_);
            f->SetRestitution(collider.bounciness_);
        }
    }
}

void PhysicsWorld::AttachFixtures(ColliderProxy& p) {
    // The choice of body must be stored in p.body before BuildFixtures, which creates the fixtures
    // there and reads the body's transform.
    b2Body* body = p.owner ? p.owner->body : StaticBodyFor(*p.node);
    p.body = body;
    // The frame takes points from the collider's object into the body's space. With the body at
    // (5, 0) unrotated and the object at (7, 1), its translation is (2, 1). On the node's own
    // static body, position and angle cancel out and mostly scale and skew remain.
    const Affine2 placement = Affine2::FromMatrix(p.node->object.transform().localToWorldMatrix());
    BuildFixtures(p, InverseOf(body->GetTransform()) * placement);
}

// Expects p.body to be set and p.fixtures and p.leaves to be empty; leftovers would break the
// pairing of leaves with shapes that UpdateLeaves counts on.
void PhysicsWorld::BuildFixtures(ColliderProxy& p, const Affine2& frame) {
    std::vector<Collider2D::LocalShape> local;
    p.collider->AppendLocalShapes(local);
    ShapeFactory::Result built = ShapeFactory::Build(local, frame);
    // A collider squashed flat loses its shapes without a message: scale x = 0 gives determinant
    // 0. At scale 0.001 on both axes the determinant is 1e-6, still above the limit, so a shape
    // that fails is reported, once per collider.
    if (built.skippedSomething && !p.warned && std::fabs(frame.Determinant()) > kFlatDeterminant) {
        Log::Warning("collider on \"" + p.collider->name() +
                     "\": a shape is degenerate or crosses itself; the part that cannot be built "
                     "is left out");
        p.warned = true;
    }
    const Collider2D& c = *p.collider;
    // Static bodies are created disabled, so the first solid shape switches its body on.
    if (!p.owner && !c.isTrigger_ && !built.shapes.empty() && !p.body->IsEnabled()) {
        p.body->SetEnabled(true);
    }
    p.chainRadius = built.chainRadius;
    p.layer = c.gameObject()->layer();
    for (const auto& shape : built.shapes) {
        b2FixtureDef def;
        def.shape = shape.get();
        def.density = kDensity;
        def.friction = c.friction_;
        def.restitution = c.bounciness_;
        def.isSensor = c.isTrigger_;
        // Fixtures point back to their ColliderProxy, while bodies carry a BodyProxy; ProxyOf
        // relies on the first.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
        b2Fixture* f = p.body->CreateFixture(&def);
        p.fixtures.push_back(f);
        // One index leaf per child, since a chain has a child for each of its segments. Leaves are
        // stored fixture by fixture and child by child, and UpdateLeaves must walk them in the
        // same order.
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, p.body->GetTransform(), child);
            p.leaves.push_back(index_.Add(f, child, box, QueryIndex::Bits(p.layer, c.isTrigger_)));
        }
    }
    // One loop per collider: an edge collider has one chain.
    if (!built.solidLoops.empty()) {
        const ShapeFactory::SolidLoop& loop = built.solidLoops.front();
        solids_.Add(p, loop.points, loop.solidInside, p.body->GetTransform(),
                    QueryIndex::Bits(p.layer, false));
    }
    // Remembered as built, so SyncCollider can tell whether the collider has since moved relative
    // to its body.
    p.frame = frame;
    p.shapeDirty = false;
    triggers_.Touch(p);
    // A static body cannot be awake, so waking it would tell nobody about the new shape; the
    // sleeping bodies around it are woken instead. A trigger pushes nothing and is left out.
    if (p.body->GetType() == b2_staticBody) {
        if (!c.isTrigger_) {
            WakeAround(*p.body);
        }
    } else {
        p.body->SetAwake(true);
    }
    // Creating a fixture makes Box2D recompute the mass from area, which would replace the
    // designer's value.
    if (p.owner) {
        ApplyMass(*p.owner);
    }
}

// Takes the collider out of Box2D, the index and the solids, but keeps its registration and owner.
// A collider that is not built is left alone.
void PhysicsWorld::DestroyFixtures(ColliderProxy& p) {
    if (!p.body) {
        return;
    }
    // Whatever rests on these shapes has to notice that they are gone.
    for (b2ContactEdge* e = p.body->GetContactList(); e; e = e->next) {
        // The contact list covers the whole body, so contacts of other colliders sharing it are
        // sorted out here. This has to run before DestroyFixture, which removes the contacts with
        // the shapes.
        const b2Fixture* fa = e->contact->GetFixtureA();
        const b2Fixture* fb = e->contact->GetFixtureB();
        if (std::find(p.fixtures.begin(), p.fixtures.end(), fa) != p.fixtures.end() ||
            std::find(p.fixtures.begin(), p.fixtures.end(), fb) != p.fixtures.end()) {
            e->other->SetAwake(true);
        }
    }
    for (int leaf : p.leaves) {
        index_.Remove(leaf);
    }
    p.leaves.clear();
    solids_.Remove(p);
    triggers_.Touch(p);
    for (b2Fixture* f : p.fixtures) {
        p.body->DestroyFixture(f);
    }
    p.fixtures.clear();
    // A null body is the mark for "not built" that AddCollider, SyncCollider and Rehome test. A
    // caller that wants to rebuild on the same body must save the pointer first.
    p.body = nullptr;
    if (p.owner) {
        ApplyMass(*p.owner);
    } else {
        UpdateStaticBodyEnabled(*p.node);
    }
}

// Moves a collider to another rigidbody, or to its node's static body when `owner` is null.
// Fixtures cannot change bodies in Box2D, so they are destroyed and built anew.
void PhysicsWorld::Rehome(ColliderProxy& p, BodyProxy* owner) {
    const bool built = p.body != nullptr;
    DestroyFixtures(p);
    if (p.owner) {
        EraseValue(p.owner->colliders, &p);
    }
    p.owner = owner;
    if (owner) {
        owner->colliders.push_back(&p);
    }
    // A collider added but not yet synced has no body and shapeDirty set, so it only changes owner
    // and its build waits. SyncCollider clears shapeDirty before calling, which forces the build
    // even without a body.
    if (built || !p.shapeDirty) {
        AttachFixtures(p);
    }
    // After the attach, so a static body that the collider has just moved onto, or stayed on, is
    // not destroyed.
    ReleaseStaticBodyIfUnused(*p.node);
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody2D& rigidbody) {
    if (rigidbody.proxy_) {
        return;
    }
    GameObject& object = *rigidbody.gameObject();
    PhysicsNode& node = NodeFor(object);
    // The extra rigidbody gets no proxy, so BodyExists answers false for it.
    if (node.body) {
        Log::Warning("\"" + object.name() +
                     "\" has more than one Rigidbody2D; only the first one is simulated");
        return;
    }
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.rigidbody = &rigidbody;
    b.node = &node;
    const Transform& t = object.transform();
    const Affine2 placement = Affine2::FromMatrix(t.localToWorldMatrix());
    b2BodyDef def;
    def.type = ToB2(rigidbody.bodyType_);
    def.position = ToB2(placement.translation());
    def.angle = placement.Angle();
    def.linearVelocity = ToB2(rigidbody.velocity_);
    def.angularVelocity = rigidbody.angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rigidbody.drag_;
    def.angularDamping = rigidbody.angularDrag_;
    def.gravityScale = rigidbody.gravityScale_;
    def.fixedRotation = rigidbody.freezeRotation_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = world_.CreateBody(&def);
    // The object's full 3D rotation and the 2D angle it stood for at this moment. WriteBack turns
    // from this pair, so a tilt about x or y survives the simulation.
    b.baseRotation = t.rotation();
    b.baseAngle = def.angle;
    // The placement the transform already shows. WriteBack treats a body as moved when it differs
    // from this.
    b.lastPosition = placement.translation();
    b.lastAngle = def.angle;
    node.body = &b;
    rigidbody.proxy_ = &b;
    // The proxy itself stays where it is on the heap, so `b` and the pointers taken above remain
    // valid after the move.
    bodies_.push_back(std::move(owned));

    // Colliders below that had no nearer body now ride on this one.
    std::vector<ColliderProxy*> moving;
    std::function<void(const Transform&)> collect = [&](const Transform& tr) {
        PhysicsNode* n = NodeOf(tr);
        // A nested body keeps its whole subtree. With the new body on A, another on its child B
        // and a collider on C below B, the collider stays with B.
        if (n && n->body && n->body != &b) {
            return;
        }
        if (n) {
            for (ColliderProxy* p : n->colliders) {
                if (p->owner != &b) {
                    moving.push_back(p);
                }
            }
        }
        for (const Transform* child : tr.children()) {
            collect(*child);
        }
    };
    collect(t);
    for (ColliderProxy* p : moving) {
        Rehome(*p, &b);
    }
    // Needed even when no collider moved: a body without shapes must still get its own mass.
    ApplyMass(b);
    // Springs added before either of their bodies existed have been waiting for this.
    AttachSprings();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rigidbody) {
    BodyProxy* b = rigidbody.proxy_;
    if (!b) {
        return;
    }
    // Velocities go back into the component, where AddBody reads them, so a rigidbody that is
    // removed and added again continues at the same speed.
    rigidbody.velocity_ = ToVector(b->body->GetLinearVelocity());
    rigidbody.angularVelocity_ = b->body->GetAngularVelocity() * Mathf::Rad2Deg;
    PhysicsNode& node = *b->node;
    // Cleared before the colliders are rehomed; otherwise FindOwner would find this same body
    // again.
    node.body = nullptr;
    rigidbody.proxy_ = nullptr;
    // A copy, because Rehome erases from b->colliders while the loop runs.
    const std::vector<ColliderProxy*> carried = b->colliders;
    for (ColliderProxy* p : carried) {
        if (!p->collider->gameObject()->activeInHierarchy()) {
            // Its object is being deactivated with the body; it leaves on its own next.
            DestroyFixtures(*p);
            p->owner = nullptr;
            continue;
        }
        Rehome(*p, FindOwner(p->node->object));
    }
    // Only now that no collider has fixtures on it. Box2D destroys the joints on a body along with
    // it and reports them to the destruction listener.
    world_.DestroyBody(b->body);
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(),
                               [b](const std::unique_ptr<BodyProxy>& o) { return o.get() == b; }));
    ReleaseNodeIfUnused(node);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rigidbody) {
    BodyProxy* b = rigidbody.proxy_;
    if (!b) {
        return;
    }
    // SetType recomputes the mass from area, so ApplyMass has to follow.
    b->body->SetType(ToB2(rigidbody.bodyType_));
    b->body->SetAwake(true);
    ApplyMass(*b);
}

// Also covers gravity scale, drag and frozen rotation, not just mass: all the settings are copied
// over again.
void PhysicsWorld::BodyMassChanged(Rigidbody2D& rigidbody) {
    if (BodyProxy* b = rigidbody.proxy_) {
        ApplyBodySettings(*b);
    }
}

void PhysicsWorld::ApplyBodySettings(BodyProxy& b) {
    const Rigidbody2D& rb = *b.rigidbody;
    b.body->SetGravityScale(rb.gravityScale_);
    b.body->SetLinearDamping(rb.drag_);
    b.body->SetAngularDamping(rb.angularDrag_);
    // Changing this flag makes Box2D stop the spin and recompute the mass, so it comes before
    // ApplyMass.
    if (b.body->IsFixedRotation() != rb.freezeRotation_) {
        b.body->SetFixedRotation(rb.freezeRotation_);
    }
    b.body->SetAwake(true);
    ApplyMass(b);
}

void PhysicsWorld::ApplyMass(BodyProxy& b) {
    b2Body* body = b.body;
    // Static and kinematic bodies have no mass in Box2D; the value is applied once the type
    // becomes dynamic.
    if (body->GetType() != b2_dynamicBody) {
        return;
    }
    // Box2D derives mass from area; the designer's mass wins, the shape keeps its inertia
    // distribution.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    const float target = b.rigidbody->mass_;
    // md.I is measured about the body's origin, so the offset part is removed, the rest scaled and
    // the offset put back for the new mass. Mass 4, centre (1, 0), I = 10 and target 2: 10 - 4 = 6
    // about the centre, 6 * 0.5 + 2 * 1 = 5.
    if (md.mass > 0) {
        const float centerSq = b2Dot(md.center, md.center);
        const float aroundCenter = md.I - md.mass * centerSq;
        md.I = aroundCenter * (target / md.mass) + target * centerSq;
    } else {
        // No shape contributes mass: it all sits at the origin, and an inertia of 0 means that
        // torques do not turn the body.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = target;
    body->SetMassData(&md);
}

// ---- springs ----

void PhysicsWorld::AddSpring(SpringJoint2D& spring) {
    if (spring.proxy_) {
        return;
    }
    auto owned = std::make_unique<JointProxy>();
    owned->world = this;
    owned->spring = &spring;
    // Records whether a connected body was set at all. AttachSpring needs this to tell a spring
    // tied to the world from one whose connected body is gone or not yet registered; without it
    // the latter would be pinned to the ground.
    owned->toBody = spring.connectedBody_.get() != nullptr;
    spring.proxy_ = owned.get();
    springs_.push_back(std::move(owned));
    AttachSpring(*spring.proxy_);
}

void PhysicsWorld::RemoveSpring(SpringJoint2D& spring) {
    JointProxy* jp = spring.proxy_;
    if (!jp) {
        return;
    }
    // The joint goes first, while the proxy that points to it still exists.
    DetachSpring(*jp);
    spring.proxy_ = nullptr;
    springs_.erase(
        std::find_if(springs_.begin(), springs_.end(),
                     [jp](const std::unique_ptr<JointProxy>& o) { return o.get() == jp; }));
}

// The joint is rebuilt from scratch, so any changed field takes effect, including a switch between
// a body and the world as the far end.
void PhysicsWorld::SpringChanged(SpringJoint2D& spring) {
    if (JointProxy* jp = spring.proxy_) {
        DetachSpring(*jp);
        jp->toBody = spring.connectedBody_.get() != nullptr;
        AttachSpring(*jp);
    }
}

void PhysicsWorld::AttachSprings() {
    for (auto& jp : springs_) {
        if (!jp->joint) {
            AttachSpring(*jp);
        }
    }
}

// Does nothing when a needed body is missing; the spring then stays registered without a joint
// until AddBody tries again through AttachSprings.
void PhysicsWorld::AttachSpring(JointProxy& jp) {
    if (jp.joint) {
        return;
    }
    SpringJoint2D& s = *jp.spring;
    const Rigidbody2D* own = s.gameObject()->GetComponent<Rigidbody2D>();
    if (!own || !own->proxy_) {
        return;  // waits for its body
    }
    b2Body* bodyA = own->proxy_->body;
    b2Body* bodyB = nullptr;
    if (jp.toBody) {
        const Rigidbody2D* other = s.connectedBody_.get();
        if (!other || !other->proxy_) {
            return;
        }
        bodyB = other->proxy_->body;
    } else {
        bodyB = GroundBody();
    }
    // Box2D joints need two different bodies.
    if (bodyA == bodyB) {
        return;
    }
    b2DistanceJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = ToB2(s.anchor_);
    // The ground body sits at the origin, so a world anchor is also its local one.
    def.localAnchorB = ToB2(s.connectedAnchor_);
    def.collideConnected = s.enableCollision_;
    // The measured distance is written into the component, so a later rebuild with this option off
    // keeps the last measured length.
    if (s.autoConfigureDistance_) {
        s.distance_ = b2Distance(bodyA->GetWorldPoint(def.localAnchorA),
                                 bodyB->GetWorldPoint(def.localAnchorB));
    }
    // Kept from reaching zero, where the joint would have no direction to act along.
    def.length = std::max(s.distance_, b2_linearSlop);
    // With a frequency the limits are wide open and only the spring force acts. Without one the
    // joint is a rigid rod: distance 3 gives a minimum and maximum of 3.
    if (s.frequency_ > 0) {
        def.minLength = 0;
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, s.frequency_, s.dampingRatio_, bodyA, bodyB);
    } else {
        def.minLength = def.length;
        def.maxLength = def.length;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&jp);
    jp.joint = world_.CreateJoint(&def);
    bodyA->SetAwake(true);
}

void PhysicsWorld::DetachSpring(JointProxy& jp) {
    if (jp.joint) {
        // Woken through the joint, so this has to come before the joint is destroyed.
        jp.joint->GetBodyA()->SetAwake(true);
        world_.DestroyJoint(jp.joint);
        jp.joint = nullptr;
    }
}

// Created for the first spring that needs it and then shared by those tied to the world. The
// default definition puts it at (0, 0) with angle 0.
b2Body* PhysicsWorld::GroundBody() {
    if (!ground_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground_ = world_.CreateBody(&def);
    }
    return ground_;
}

// ---- sync and step ----

void PhysicsWorld::SyncTransforms() {
    // A sync that starts while another is running returns at once; the outer one finishes the
    // list.
    if (syncing_) {
        return;
    }
    syncing_ = true;
    // By index, because syncing a node can append others and make the vector reallocate, which
    // would break iterators. Appended nodes are handled in this same loop, and null entries are
    // nodes that were released.
    for (size_t i = 0; i < dirty_.size(); ++i) {
        if (PhysicsNode* n = dirty_[i]) {
            SyncNode(*n);
        }
    }
    dirty_.clear();
    // The index and the solids are maintained once, after all the moves and rebuilds of this sync.
    index_.Maintain();
    solids_.Maintain();
    syncing_ = false;
}

void PhysicsWorld::SyncNode(PhysicsNode& node) {
    // The node may already be done, pulled forward by a collider that rides on its body.
    if (!node.dirty) {
        return;
    }
    // Cleared before the work, so SyncCollider does not come back here for colliders on this
    // node's own body, and a change made during the sync can queue the node again.
    node.dirty = false;
    const Matrix4x4& m = node.object.transform().localToWorldMatrix();
    const Affine2 placement = Affine2::FromMatrix(m);
    // A node can be dirty for a shape change alone; then the matrix is the same and the bodies
    // stay where they are.
    if (!SameMatrix(m, node.synced)) {
        node.synced = m;
        if (node.body) {
            Teleport(*node.body, placement);
        }
        if (node.staticBody) {
            node.staticBody->SetTransform(ToB2(placement.translation()), placement.Angle());
            UpdateStaticLeaves(node);
            WakeAround(*node.staticBody);
        }
    }
    // After the bodies have moved. A collider that moved along with its body then shows an
    // unchanged frame and keeps its fixtures.
    for (ColliderProxy* p : node.colliders) {
        SyncCollider(*p, placement);
    }
}

void PhysicsWorld::SyncCollider(ColliderProxy& p, const Affine2& placement) {
    // Looked up anew, since a change of parent may have put the collider under a different body.
    BodyProxy* owner = FindOwner(p.node->object);
    if (owner != p.owner || !p.body) {
        // Cleared so that Rehome builds at once; with the flag set and no body it would only
        // change the owner.
        p.shapeDirty = false;
        if (owner && owner->node->dirty) {
            SyncNode(*owner->node);
        }
        Rehome(p, owner);
        return;
    }
    // The body must be in its new place before the frame is measured. If parent and child both
    // moved by (3, 0), measuring against the old body would show a shift of 3 and rebuild the
    // shapes for nothing.
    if (owner && owner->node->dirty) {
        SyncNode(*owner->node);
    }
    const Affine2 frame = InverseOf(p.body->GetTransform()) * placement;
    if (p.shapeDirty || !frame.NearlyEquals(p.frame, kFrameTolerance)) {
        // DestroyFixtures nulls p.body, but the body itself is still there, so it is put back for
        // the rebuild.
        b2Body* body = p.body;
        DestroyFixtures(p);
        p.body = body;
        BuildFixtures(p, frame);
    } else if (p.layer != p.collider->gameObject()->layer()) {
        // Only the layer differs: the shapes stay and Box2D filters their pairs again. The index
        // bits were already updated in LayerChanged.
        p.layer = p.collider->gameObject()->layer();
        for (b2Fixture* f : p.fixtures) {
            f->Refilter();
        }
    }
}

void PhysicsWorld::Teleport(BodyProxy& b, const Affine2& placement) {
    const float angle = placement.Angle();
    const Vector2 position = placement.translation();
    b.body->SetTransform(ToB2(position), angle);
    // A new starting pair for WriteBack. Together with the last position and angle it keeps this
    // jump from being taken for simulated motion and written back.
    b.baseRotation = b.node->object.transform().rotation();
    b.baseAngle = angle;
    b.lastPosition = position;
    b.lastAngle = angle;
    // A static body cannot wake up and pass that on through its contacts, so its neighbours are
    // woken directly.
    if (b.body->GetType() == b2_staticBody) {
        WakeAround(*b.body);
    } else {
        b.body->SetAwake(true);
    }
    UpdateLeaves(b);
}

// Wakes bodies in two steps: those already in contact, then sleeping dynamic ones whose boxes
// overlap the solid shapes. The second step finds bodies at a new place, where no contact exists
// yet.
void PhysicsWorld::WakeAround(b2Body& body) {
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        e->other->SetAwake(true);
    }
    // Step sets this after simulating. With no dynamic body asleep, the box search would find
    // nothing to wake.
    if (!anyAsleep_) {
        return;
    }
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) {
            continue;
        }
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            // Boxes are a coarse test, so a body that is close but not touching may wake too; it
            // simply falls asleep again.
            f->GetShape()->ComputeAABB(&box, body.GetTransform(), child);
            index_.Query(box, [&](const QueryIndex::Leaf& leaf) {
                b2Body* other = const_cast<b2Body*>(leaf.fixture->GetBody());
                if (other != &body && other->GetType() == b2_dynamicBody && !other->IsAwake()) {
                    other->SetAwake(true);
                }
                return true;
            });
        }
    }
}

void PhysicsWorld::UpdateLeaves(ColliderProxy& p) {
    triggers_.Touch(p);
    solids_.Move(p, p.body->GetTransform());
    // Runs through the leaves in the order BuildFixtures stored them. The collider must be built,
    // and its fixtures unchanged since then.
    size_t k = 0;
    for (const b2Fixture* f : p.fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, p.body->GetTransform(), child);
            index_.Move(p.leaves[k++], box);
        }
    }
}

void PhysicsWorld::UpdateLeaves(BodyProxy& b) {
    for (ColliderProxy* p : b.colliders) {
        // Colliders waiting for their first build are listed here with a null body and have no
        // leaves to move.
        if (p->body == b.body) {
            UpdateLeaves(*p);
        }
    }
}

void PhysicsWorld::UpdateStaticLeaves(PhysicsNode& node) {
    for (ColliderProxy* p : node.colliders) {
        if (!p->owner && p->body == node.staticBody) {
            UpdateLeaves(*p);
        }
    }
}

// A layer change reaches the query index at once but does not mark the node dirty. For colliders
// riding on bodies, Box2D's pairs catch up here, just before the step.
void PhysicsWorld::RefreshBodyLayers() {
    for (auto& b : bodies_) {
        for (ColliderProxy* p : b->colliders) {
            const int layer = p->collider->gameObject()->layer();
            if (p->layer != layer) {
                p->layer = layer;
                for (b2Fixture* f : p->fixtures) {
                    f->Refilter();
                }
            }
        }
    }
}

// Makes Box2D ask the contact filter again about existing contacts, which would otherwise go on
// under the old layer rules.
void PhysicsWorld::RefilterAll() {
    for (auto& [collider, p] : colliders_) {
        for (b2Fixture* f : p->fixtures) {
            f->Refilter();
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& owned : bodies_) {
        BodyProxy& b = *owned;
        b2Body* body = b.body;
        if (body->GetType() == b2_staticBody) {
            continue;
        }
        const b2Vec2 p = body->GetPosition();
        const float angle = body->GetAngle();
        if (!body->IsAwake()) {
            // Put to sleep by the step that last moved it: the trigger pass sees its shapes
            // where the simulation left them.
            if (p.x != b.lastPosition.x || p.y != b.lastPosition.y || angle != b.lastAngle) {
                for (ColliderProxy* c : b.colliders) {
                    triggers_.Touch(*c);
                }
            }
            continue;
        }
        // Exact comparison on purpose: a body the step did not move must not touch its transform,
        // or its whole subtree would be marked dirty for nothing.
        if (p.x == b.lastPosition.x && p.y == b.lastPosition.y && angle == b.lastAngle) {
            continue;
        }
        PhysicsNode& node = *b.node;
        // Writing the transform below marks this node dirty. The earlier state is kept so that a
        // change that was already waiting is not lost.
        const bool wasDirty = node.dirty;
        Transform& t = node.object.transform();
        if (angle != b.lastAngle) {
            // Turns the starting rotation by the angle gained since: from a base of 30° to 75°
            // now, it is 45° about z applied on top of baseRotation.
            t.SetRotation(
                Quaternion::AngleAxis((angle - b.baseAngle) * Mathf::Rad2Deg, Vector3::forward()) *
                b.baseRotation);
        }
        const Vector3 old = t.position();
        // The simulation is flat, so the object keeps its own z.
        t.SetPosition({p.x, p.y, old.z});
        b.lastPosition = ToVector(p);
        b.lastAngle = angle;
        // The simulation already agrees with this placement; only descendants need a look.
        node.synced = t.localToWorldMatrix();
        // Its entry stays in the dirty list, where SyncNode skips it.
        if (!wasDirty) {
            node.dirty = false;
        }
        UpdateLeaves(b);
    }
}

void PhysicsWorld::Step(float dt) {
    // Bodies and shapes must match the scene before they are simulated; otherwise WriteBack would
    // overwrite moves made since the last step.
    SyncTransforms();
    RefreshBodyLayers();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    // Taken right after the simulation, which is what puts bodies to sleep, and before the
    // callbacks and the second sync, which may call WakeAround.
    anyAsleep_ = std::any_of(bodies_.begin(), bodies_.end(), [](const auto& b) {
        return b->body->GetType() == b2_dynamicBody && !b->body->IsAwake();
    });
    WriteBack();
    // Contacts begun during the step are delivered only now: Box2D locks its world while stepping,
    // and callbacks may add or remove things. They also see transforms that are already written
    // back.
    ContactRecorder::Deliver(recorder_.TakeBegun());
    // Callbacks and write-backs move things; the trigger pass must see where they are now.
    SyncTransforms();
    triggers_.Pass(*this);
}

// ---- settings ----

Vector2 PhysicsWorld::gravity() const {
    return ToVector(world_.GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    world_.SetGravity(ToB2(gravity));
    // Box2D does not apply gravity to sleeping bodies, so they would hang under the old value
    // until something touched them.
    for (auto& b : bodies_) {
        b->body->SetAwake(true);
    }
}

void PhysicsWorld::SetIgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Log::Error("IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(layerA) +
                   " and " + std::to_string(layerB));
        return;
    }
    // The table is kept symmetric so that the lookup needs one row. Ignoring layers 3 and 5 sets
    // bit 5 (32) in row 3 and bit 3 (8) in row 5.
    const std::uint32_t bitA = 1u << layerA;
    const std::uint32_t bitB = 1u << layerB;
    if (ignore) {
        ignoredLayers_[static_cast<size_t>(layerA)] |= bitB;
        ignoredLayers_[static_cast<size_t>(layerB)] |= bitA;
    } else {
        ignoredLayers_[static_cast<size_t>(layerA)] &= ~bitB;
        ignoredLayers_[static_cast<size_t>(layerB)] &= ~bitA;
    }
    RefilterAll();
}

// Layers out of range count as not ignored, without a message, unlike in the setter.
bool PhysicsWorld::IgnoresLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        return false;
    }
    return (ignoredLayers_[static_cast<size_t>(layerA)] & (1u << layerB)) != 0;
}

// ---- lookups ----

ColliderProxy* PhysicsWorld::SolidAt(Vector2 point, LayerMask mask) const {
    // Checked against the component as it is now, so a collider that is disabled or inactive but
    // still registered is passed over.
    const auto visible = [&](const ColliderProxy& p) {
        return IsLive(p) && mask.Contains(p.collider->gameObject()->layer());
    };
    b2AABB at;
    at.lowerBound = at.upperBound = ToB2(point);
    // When the prepared region covers the point and the mask, only its pieces are tested;
    // otherwise all the solids are searched.
    if (const RayRegion* region = RegionOver(at, mask.value)) {
        return solids_.AtAmong(at.lowerBound, region->pieces, mask.value, visible);
    }
    return solids_.At(at.lowerBound, mask.value, visible);
}

bool PhysicsWorld::Bounds(b2AABB* bounds) const {
    // Unlimited rays ask for every query; the answer holds while the index stays as it is.
    if (boundsVersion_ != index_.version()) {
        hasBounds_ = index_.Bounds(&bounds_);
        boundsVersion_ = index_.version();
    }
    *bounds = bounds_;
    return hasBounds_;
}

void PhysicsWorld::BeginRayRegion(const b2AABB& box, std::uint64_t layers) {
    // Comes first because syncing can change the index and solids versions, which are recorded
    // below to mark how long the lists stay valid.
    SyncTransforms();
    region_.box = box;
    region_.layers = layers;
    region_.leaves.clear();
    region_.pieces.clear();
    // Only the layers its rays look for: the bodies and triggers about a walker are not walked.
    index_.Leaves(box, layers, [this](int id) { region_.leaves.push_back(id); });
    solids_.Pieces(box, layers, [this](int id) { region_.pieces.push_back(id); });
    region_.indexVersion = index_.version();
    region_.solidsVersion = solids_.version();
    regionActive_ = true;
}

const PhysicsWorld::RayRegion* PhysicsWorld::RegionOver(const b2AABB& box,
                                                        std::uint64_t layers) const {
    // The region can stand in for a full search only if nothing changed since it was gathered, it
    // covers the whole box and it holds all the layers asked for. With region layers 0b0110, a
    // query for 0b0010 passes and one for 0b1010 does not.
    if (!regionActive_ || region_.indexVersion != index_.version() ||
        region_.solidsVersion != solids_.version() || (layers & ~region_.layers) != 0 ||
        !region_.box.Contains(box)) {
        return nullptr;
    }
    return &region_;
}

// A proxy alone is not enough: while an object is being deactivated, its collider can still be
// registered.
bool PhysicsWorld::IsLive(const ColliderProxy& proxy) const {
    const Collider2D& c = *proxy.collider;
    return c.enabled() && c.gameObject()->activeInHierarchy();
}

ColliderProxy* PhysicsWorld::ProxyOf(const b2Fixture* fixture) {
    // Box2D offers user data only through a mutable fixture.
    return reinterpret_cast<ColliderProxy*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

ContactGeometry::Piece PhysicsWorld::PieceOf(const b2Fixture* fixture, int child) {
    ContactGeometry::Piece piece;
    piece.shape = fixture->GetShape();
    piece.child = child;
    piece.xf = fixture->GetBody()->GetTransform();
    // Circles use their own radius. Edges and chains use the radius kept in the collider's proxy,
    // since the shape does not carry the collider's thickness. Polygons get 0, not the thin skin
    // Box2D keeps in m_radius.
    switch (piece.shape->GetType()) {
        case b2Shape::e_circle:
            piece.radius = piece.shape->m_radius;
            break;
        case b2Shape::e_chain:
        case b2Shape::e_edge:
            piece.radius = ProxyOf(fixture)->chainRadius;
            break;
        default:
            piece.radius = 0;
            break;
    }
    return piece;
}

bool PhysicsWorld::IsRegistered(const Collider2D& collider) {
    return collider.proxy_ != nullptr;
}

ColliderProxy* PhysicsWorld::ProxyOf(const Collider2D& collider) {
    return collider.proxy_;
}

bool PhysicsWorld::BodyExists(const Rigidbody2D& rigidbody) {
    return rigidbody.proxy_ != nullptr;
}

// Null for a rigidbody that is not registered, which includes a second one on the same object.
b2Body* PhysicsWorld::BodyOf(const Rigidbody2D& rigidbody) {
    return rigidbody.proxy_ ? rigidbody.proxy_->body : nullptr;
}

}  // namespace df
