#include "platform/physics2d/detail/PhysicsQueries.h"
#include "platform/physics2d/detail/B2Convert.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/detail/ColliderProxy.h"
#include "platform/physics2d/detail/ContactGeometry.h"
#include "platform/physics2d/detail/PhysicsWorld.h"

namespace df {

namespace {

// Where a first-hit ray keeps looking past its best hit, so that a hit at the same distance
// from an older collider is still seen.
constexpr float kTieSlack = 1e-6f;
// Casts stop a little outside everything the world holds.
constexpr float kBoundsMargin = 1;
constexpr float kTinyLength = 1e-7f;

struct Found {
    const ColliderProxy* proxy;
    RaycastHit2D hit;
};

bool Visible(const PhysicsWorld& world, const ColliderProxy* p, LayerMask mask) {
    return p && world.IsLive(*p) && mask.Contains(p->collider->gameObject()->layer());
}

// One entry per collider: its nearest hit, the first one found among equals.
void Keep(std::vector<Found>& found, const ColliderProxy* p, const RaycastHit2D& hit) {
    for (Found& f : found) {
        if (f.proxy == p) {
            if (hit.distance < f.hit.distance) {
                f.hit = hit;
            }
            return;
        }
    }
    found.push_back({p, hit});
}

bool Nearer(const Found& a, const Found& b) {
    if (a.hit.distance != b.hit.distance) {
        return a.hit.distance < b.hit.distance;
    }
    return a.proxy->sequence < b.proxy->sequence;
}

// Nearest first; `all` keeps them all, else only the nearest.
void Finish(std::vector<Found>& found, float fractionOf, bool all, std::vector<RaycastHit2D>& out) {
    out.clear();
    if (found.empty()) {
        return;
    }
    if (all) {
        std::sort(found.begin(), found.end(), Nearer);
    } else {
        std::iter_swap(found.begin(), std::min_element(found.begin(), found.end(), Nearer));
        found.resize(1);
    }
    for (Found& f : found) {
        f.hit.fraction = fractionOf > 0 ? f.hit.distance / fractionOf : 0;
        out.push_back(f.hit);
    }
}

// Each query's working list, kept between calls so that queries do not allocate. Queries run
// no game code, so one list per kind is never in use twice at once.
std::vector<Found>& FoundScratch() {
    static std::vector<Found> found;
    found.clear();
    return found;
}

// How far along the unit `direction` a cast from `origin` can meet anything: the requested
// length, cut where it leaves the box around everything the world holds.
float SweepLength(const PhysicsWorld& world, Vector2 origin, Vector2 direction, float distance,
                  float extent) {
    if (!(distance > 0)) {
        return 0;
    }
    b2AABB box;
    if (!world.Bounds(&box)) {
        return 0;
    }
    const float margin = kBoundsMargin + extent;
    const float lo[2] = {box.lowerBound.x - margin, box.lowerBound.y - margin};
    const float hi[2] = {box.upperBound.x + margin, box.upperBound.y + margin};
    const float o[2] = {origin.x, origin.y};
    const float d[2] = {direction.x, direction.y};
    float enter = 0;
    float exit = distance;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < kTinyLength) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return 0;
            }
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    return exit >= enter ? std::max(exit, 0.0f) : 0;
}

template <class Visit>
void QueryBox(const PhysicsWorld& world, const b2AABB& box, LayerMask mask, Visit visit) {
    world.index().Query(box, mask.value, [&](const QueryIndex::Leaf& leaf) {
        visit(leaf);
        return true;
    });
}

// Ground outlined by solid loops that holds the point: a hit at distance 0.
void SolidHit(const PhysicsWorld& world, Vector2 origin, Vector2 normal, LayerMask mask,
              std::vector<Found>& found) {
    if (const ColliderProxy* p = world.SolidAt(origin, mask)) {
        Keep(found, p, {p->collider, origin, normal, 0, 0});
    }
}

void InsideHits(const PhysicsWorld& world, Vector2 origin, Vector2 normal, LayerMask mask,
                std::vector<Found>& found) {
    b2AABB box;
    box.lowerBound = ToB2(origin);
    box.upperBound = ToB2(origin);
    QueryBox(world, box, mask, [&](const QueryIndex::Leaf& leaf) {
        const ColliderProxy* p = PhysicsWorld::ProxyOf(leaf.fixture);
        if (Visible(world, p, mask) && leaf.fixture->TestPoint(ToB2(origin))) {
            Keep(found, p, {p->collider, origin, normal, 0, 0});
        }
    });
    SolidHit(world, origin, normal, mask, found);
}

// The walk QueryIndex::RayCast makes, over a region's leaves instead of the trees: the same
// tests on each leaf's box, in the same order, with the same contract for the callback.
template <class Callback>
void RayCastAmong(const QueryIndex& index, const std::vector<int>& leaves,
                  const b2RayCastInput& input, std::uint64_t layers, Callback callback) {
    RaySegment ray;
    if (!ray.Start(input)) {
        return;
    }
    for (int id : leaves) {
        if ((index.bits(id) & layers) == 0 || !ray.Meets(index.box(id))) {
            continue;
        }
        const float value = callback(ray.Input(), index.leaf(id));
        if (value == 0.0f) {
            return;
        }
        if (value > 0.0f) {
            ray.Cut(value);
        }
    }
}

// Box2D's edges and chains hold no point: their TestPoint is false, not worth a virtual call
// for every piece of terrain a ray passes.
bool HasInside(const b2Fixture& fixture) {
    const b2Shape::Type type = fixture.GetType();
    return type != b2Shape::e_edge && type != b2Shape::e_chain;
}

// normalized() as it would come out, without the square root for the axis directions the
// movers cast along (their length is exactly 1 already).
Vector2 UnitDirection(Vector2 d) {
    const bool unitAxis =
        (d.x == 0 && (d.y == 1 || d.y == -1)) || (d.y == 0 && (d.x == 1 || d.x == -1));
    return unitAxis ? d : d.normalized();
}

float ShapeExtent(const b2Shape& shape) {
    b2AABB box;
    b2Transform identity;
    identity.SetIdentity();
    shape.ComputeAABB(&box, identity, 0);
    const b2Vec2 e = box.GetExtents();
    return std::max(e.x, e.y) + box.GetCenter().Length();
}

}  // namespace

void PhysicsQueries::Ray(PhysicsWorld& world, Vector2 origin, Vector2 direction, float distance,
                         LayerMask mask, bool all, std::vector<RaycastHit2D>& out, float reach) {
    out.clear();
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        return;
    }
    world.SyncTransforms();
    const Vector2 dir = UnitDirection(direction);
    std::vector<Found>& found = FoundScratch();
    const float length = dir == Vector2::zero() ? 0 : SweepLength(world, origin, dir, distance, 0);
    if (length <= kTinyLength) {
        InsideHits(world, origin, -dir, mask, found);
        Finish(found, 0, all, out);
        return;
    }
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + dir * length);
    // Past the reach nothing is wanted; the fractions found before it are the whole ray's.
    input.maxFraction = reach < length ? std::max(reach, 0.0f) / length : 1;
    float best = 1;
    SolidHit(world, origin, -dir, mask, found);
    if (!all && !found.empty()) {
        best = 0;
        input.maxFraction = std::min(input.maxFraction, kTieSlack);
    }
    // One walk of the tree does both: every shape that holds the origin has a box that the
    // segment touches, so it is visited too. Geometry is tested before the collider's own
    // state, which lives elsewhere in memory.
    const auto visit = [&](const b2RayCastInput& sub, const QueryIndex::Leaf& leaf) -> float {
        const b2Fixture* fixture = leaf.fixture;
        const ColliderProxy* p = PhysicsWorld::ProxyOf(fixture);
        b2RayCastOutput cast;
        if (HasInside(*fixture) && fixture->TestPoint(input.p1)) {
            if (Visible(world, p, mask)) {
                Keep(found, p, {p->collider, origin, -dir, 0, 0});
                if (!all) {
                    best = 0;
                    return kTieSlack;
                }
            }
            return -1;
        }
        if (!fixture->RayCast(&cast, sub, leaf.child) || !Visible(world, p, mask)) {
            return -1;  // not this one; go on unchanged
        }
        const Vector2 point = ToVector((1 - cast.fraction) * input.p1 + cast.fraction * input.p2);
        Keep(found, p, {p->collider, point, ToVector(cast.normal), cast.fraction * length, 0});
        if (all) {
            return sub.maxFraction;
        }
        best = std::min(best, cast.fraction);
        return std::min(1.0f, best + kTieSlack);
    };
    b2AABB reached;
    reached.lowerBound = b2Min(input.p1, input.p1 + input.maxFraction * (input.p2 - input.p1));
    reached.upperBound = b2Max(input.p1, input.p1 + input.maxFraction * (input.p2 - input.p1));
    if (const PhysicsWorld::RayRegion* region = world.RegionOver(reached, mask.value)) {
        RayCastAmong(world.index(), region->leaves, input, mask.value, visit);
    } else {
        world.index().RayCast(input, mask.value, visit);
    }
    Finish(found, std::isfinite(distance) ? distance : length, all, out);
}

void PhysicsQueries::Cast(PhysicsWorld& world, const b2Shape& shape, const b2Transform& start,
                          float radius, Vector2 direction, float distance, LayerMask mask, bool all,
                          std::vector<RaycastHit2D>& out) {
    out.clear();
    if (!Finite(ToVector(start.p)) || !Finite(direction) || std::isnan(distance)) {
        return;
    }
    world.SyncTransforms();
    const Vector2 dir = direction.normalized();
    const Vector2 origin = ToVector(start.p);
    ContactGeometry::Piece probe;
    probe.shape = &shape;
    probe.xf = start;
    probe.radius = radius;
    const float length =
        dir == Vector2::zero() ? 0 : SweepLength(world, origin, dir, distance, ShapeExtent(shape));
    std::vector<Found>& found = FoundScratch();

    b2AABB box;
    shape.ComputeAABB(&box, start, 0);
    if (length > kTinyLength) {
        b2Transform end = start;
        end.p += length * ToB2(dir);
        b2AABB endBox;
        shape.ComputeAABB(&endBox, end, 0);
        box.Combine(endBox);
    }
    const Vector2 fallbackNormal = dir == Vector2::zero() ? Vector2::up() : -dir;
    QueryBox(world, box, mask, [&](const QueryIndex::Leaf& leaf) {
        const ColliderProxy* p = PhysicsWorld::ProxyOf(leaf.fixture);
        if (!Visible(world, p, mask)) {
            return;
        }
        const ContactGeometry::Piece hit = PhysicsWorld::PieceOf(leaf.fixture, leaf.child);
        RaycastHit2D h{p->collider, {}, {}, 0, 0};
        if (length > kTinyLength) {
            if (ContactGeometry::Cast(hit, probe, dir, length, &h.distance, &h.point, &h.normal)) {
                Keep(found, p, h);
            }
        } else if (ContactGeometry::Overlap(hit, probe)) {
            ContactGeometry::ContactPoint(hit, probe, fallbackNormal, &h.point, &h.normal);
            Keep(found, p, h);
        }
    });
    // A shape that starts in solid ground: a real contact with its outline, found above, says
    // more than this.
    SolidHit(world, origin, fallbackNormal, mask, found);
    Finish(found, std::isfinite(distance) ? distance : length, all, out);
}

void PhysicsQueries::Overlap(PhysicsWorld& world, const b2Shape& shape, const b2Transform& xf,
                             float radius, LayerMask mask, bool all,
                             std::vector<Collider2D*>& out) {
    out.clear();
    if (!Finite(ToVector(xf.p))) {
        return;
    }
    world.SyncTransforms();
    ContactGeometry::Piece probe;
    probe.shape = &shape;
    probe.xf = xf;
    probe.radius = radius;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    static std::vector<const ColliderProxy*> found;
    found.clear();
    QueryBox(world, box, mask, [&](const QueryIndex::Leaf& leaf) {
        const ColliderProxy* p = PhysicsWorld::ProxyOf(leaf.fixture);
        if (!Visible(world, p, mask) || std::find(found.begin(), found.end(), p) != found.end()) {
            return;
        }
        if (ContactGeometry::Overlap(PhysicsWorld::PieceOf(leaf.fixture, leaf.child), probe)) {
            found.push_back(p);
        }
    });
    if (const ColliderProxy* p = world.SolidAt(ToVector(xf.p), mask);
        p && std::find(found.begin(), found.end(), p) == found.end()) {
        found.push_back(p);
    }
    const auto older = [](const ColliderProxy* a, const ColliderProxy* b) {
        return a->sequence < b->sequence;
    };
    if (all) {
        std::sort(found.begin(), found.end(), older);
    } else if (found.size() > 1) {
        std::iter_swap(found.begin(), std::min_element(found.begin(), found.end(), older));
        found.resize(1);
    }
    for (const ColliderProxy* p : found) {
        out.push_back(p->collider);
    }
}

void PhysicsQueries::OverlapPoint(PhysicsWorld& world, Vector2 point, LayerMask mask, bool all,
                                  std::vector<Collider2D*>& out) {
    out.clear();
    if (!Finite(point)) {
        return;
    }
    world.SyncTransforms();
    std::vector<Found>& found = FoundScratch();
    InsideHits(world, point, Vector2::zero(), mask, found);
    static std::vector<RaycastHit2D> hits;
    Finish(found, 0, all, hits);
    for (const RaycastHit2D& h : hits) {
        out.push_back(h.collider);
    }
}

}  // namespace df
