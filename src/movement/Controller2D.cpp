/*
 * Cuts a wanted displacement down to what the level allows and translates the object by the
 * result. Move refreshes the box corners, clears the per-move flags, then hands one velocity by
 * reference through slope descent, horizontal rays and vertical rays, so each pass works on what
 * the one before left. The passes record their findings in `collisions` and share `hits_` as
 * scratch space, so a pass must be done with its hits before the next cast. Velocity here is
 * distance per move: nothing multiplies it by a time step.
 */
#include "movement/Controller2D.h"

#include <cmath>
#include <string>

#include "common/IBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace df {
namespace {

// Strings, not literals: each compare would build a string from the literal.
const std::string kThroughTag = "Through";
const std::string kHiddenBoxTag = "HiddenBox";

// A tagged object with no IBlock counts as solid, just like a block already revealed.
bool IsUnrevealedHiddenBlock(GameObject* o) {
    if (!o->CompareTag(kHiddenBoxTag)) {
        return false;
    }
    const IBlock* hidden = o->GetComponent<IBlock>();
    return hidden && !hidden->IsRevealed();
}

float Tan(float deg) {
    return std::tan(deg * Mathf::Deg2Rad);
}
float Sin(float deg) {
    return std::sin(deg * Mathf::Deg2Rad);
}
float Cos(float deg) {
    return std::cos(deg * Mathf::Deg2Rad);
}

// A little more than any slope below the descend limit can ask, against rounding.
constexpr float kReachSlack = 1.01f;
constexpr float kReachMargin = 1e-3f;
// Past this the tangent grows without bound: such a limit gets the whole ray.
constexpr float kSteepestLimitedDescent = 89;

}  // namespace

void Controller2D::Reflect(Reflector<Controller2D>& r) {
    r.Base<RaycastController>();
    r.Field("maxClimbAngle", &Controller2D::maxClimbAngle);
    r.Field("maxDescendAngle", &Controller2D::maxDescendAngle);
    r.Field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength);
    r.Field("HandlePhysic", &Controller2D::HandlePhysic);
    r.Operation("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

void Controller2D::Start() {
    // This Start replaces the base one, so the spacing must be worked out here too; left at zero,
    // the rays of a side would share one corner.
    CalculateRaySpacing();
    collisions.faceDir = 1;
}

float Controller2D::SlopeAngle(Vector2 normal) {
    // A floor's normal gives 0, a wall's 90 and a ceiling's 180, so the default limits of 80 rule
    // out walls and ceilings.
    return Vector2::Angle(normal, Vector2::up());
}

bool Controller2D::IsOwn(const RaycastHit2D& hit) const {
    // Rays start inside the body's own box, so its collider can be among the hits if the mask
    // covers its layer.
    return hit.collider && hit.collider->gameObject() == gameObject();
}

void Controller2D::Move(Vector3 velocity, bool standingOnPlatform) {
    // Zero input means this overload cannot start a drop through a one-way platform, which takes
    // an input y of exactly -1.
    Move(velocity, Vector2::zero(), standingOnPlatform);
}

void Controller2D::Move(Vector3 velocity, Vector2 input, bool standingOnPlatform) {
    UpdateRaycastOrigins();
    collisions.Reset();
    // The untouched move, for HorizontalCollisions to go back to when a descent turns into a
    // climb.
    collisions.velocityOld = velocity;
    playerInput = input;
    // Every ray of this move stays near the box and looks for its masks' layers: they share
    // one broadphase search.
    const float reach = RayReach(velocity);
    const Vector2 slack{reach, reach};
    const float descendReach = DescendReach(Mathf::Abs(velocity.x));
    // Both masks go in when horizontal rays have their own, or the shared search would lack layers
    // that only those rays look for.
    const LayerMask layers{collisionMask.value |
                           (useSperateHorizontal ? collisionMasHorizontal.value : 0)};
    Physics2D::BeginRayRegion(raycastOrigins.bottomLeft - slack - Vector2{0, descendReach},
                              raycastOrigins.topRight + slack, layers);

    // With no sideways movement the old facing stays, so a body at rest probes the side it last
    // moved toward.
    if (velocity.x != 0) {
        collisions.faceDir = static_cast<int>(Mathf::Sign(velocity.x));
    }
    // Descent needs some downward velocity: a move with y at zero does not follow a slope down. It
    // also comes before the horizontal pass, which may cancel it.
    if (velocity.y < 0) {
        DescendSlope(velocity, descendReach);
    }
    if (HandlePhysic) {
        HorizontalCollisions(velocity);
        if (velocity.y != 0) {
            VerticalCollisions(velocity);
        }
    }
    // Blocked sideways: stay put this frame rather than close the gap.
    if (collisions.left || collisions.right) {
        velocity.x = 0;
    }
    Physics2D::EndRayRegion();
    transform()->Translate(velocity, Space::World);
    if (standingOnPlatform) {
        // Set after the passes, so a carried body counts as grounded even when no ray met the
        // platform.
        collisions.below = true;
    }
}

// How far past the box a ray of this move can reach: slopes turn the move but never lengthen
// it by more than its other part, and the short probe and the skin come on top.
float Controller2D::RayReach(Vector3 velocity) {
    return 2 * (Mathf::Abs(velocity.x) + Mathf::Abs(velocity.y)) + kShortProbeLength +
           2 * skinWidth;
}

void Controller2D::HorizontalCollisions(Vector3& velocity) {
    if (!horizontalCollide) {
        return;
    }
    const float directionX = static_cast<float>(collisions.faceDir);
    float rayLength = Mathf::Abs(velocity.x) + skinWidth;
    // A step shorter than the skin would barely reach outside the box. The fixed probe looks 0.075
    // - 0.015 = 0.06 beyond the edge, so a body standing still also notices a wall beside it.
    if (Mathf::Abs(velocity.x) < skinWidth) {
        rayLength = kShortProbeLength;
    }
    const LayerMask mask = useSperateHorizontal ? collisionMasHorizontal : collisionMask;

    for (int i = 0; i < horizontalRayCount; ++i) {
        Vector2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin += Vector2::up() * (horizontalRaySpacing * static_cast<float>(i));
        Physics2D::RaycastAll(origin, Vector2::right() * directionX, rayLength, mask, hits_);
        for (const RaycastHit2D& hit : hits_) {
            GameObject* other = hit.collider->gameObject();
            // Distance zero means the ray began in contact with the collider; ignoring it lets an
            // overlapping body move out sideways.
            if (IsOwn(hit) || hit.distance == 0 || other->CompareTag(kThroughTag) ||
                IsUnrevealedHiddenBlock(other)) {
                continue;
            }
            const float slopeAngle = SlopeAngle(hit.normal);
            // Only the lowest ray can start a climb; a slope met by a higher ray blocks unless the
            // body is already climbing.
            if (i == 0 && slopeAngle <= maxClimbAngle) {
                // The descent already turned x and added a drop. Both are thrown away, so that the
                // climb turns the full wanted move.
                if (collisions.descendingSlope) {
                    collisions.descendingSlope = false;
                    velocity = collisions.velocityOld;
                }
                float distanceToSlopeStart = 0;
                // On a new slope the gap before it is crossed flat and only the rest is turned.
                // With a step of 0.1 and a hit at 0.055 the gap is 0.04, so 0.06 goes along the
                // slope; at 30 degrees that gives x = 0.052 + 0.04 and y = 0.03.
                if (slopeAngle != collisions.slopeAngleOld) {
                    distanceToSlopeStart = hit.distance - skinWidth;
                    velocity.x -= distanceToSlopeStart * directionX;
                }
                ClimbSlope(velocity, slopeAngle);
                velocity.x += distanceToSlopeStart * directionX;
            }
            // During a climb the slope underfoot is hit as well, so only surfaces too steep to
            // climb may block.
            if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
                // Move zeroes x in the end because left or right is set, but until then this value
                // places the vertical rays. The shorter ray keeps the rows above from reporting
                // anything farther away.
                velocity.x = (hit.distance - skinWidth) * directionX;
                rayLength = hit.distance;
                if (collisions.climbingSlope) {
                    // The rise is fitted to the shortened run, or the body would lift off the
                    // slope at the wall.
                    velocity.y = Tan(collisions.slopeAngle) * Mathf::Abs(velocity.x);
                }
                collisions.left = directionX == -1;
                collisions.right = directionX == 1;
                collisions.hitLeft = directionX == -1 ? other : nullptr;
                collisions.hitRight = directionX == 1 ? other : nullptr;
                collisions.ClosestHit = hit;
            }
        }
    }
}

void Controller2D::VerticalCollisions(Vector3& velocity) {
    // A climb has turned y upward by now, so these rays look for ceilings and `below` comes from
    // ClimbSlope.
    const float directionY = Mathf::Sign(velocity.y);
    float rayLength = Mathf::Abs(velocity.y) + skinWidth;

    for (int i = 0; i < verticalRayCount; ++i) {
        Vector2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
        // Cast from where the body will be after its horizontal step.
        origin += Vector2::right() * (verticalRaySpacing * static_cast<float>(i) + velocity.x);
        Physics2D::RaycastAll(origin, Vector2::up() * directionY, rayLength, collisionMask, hits_);
        for (const RaycastHit2D& hit : hits_) {
            if (IsOwn(hit)) {
                continue;
            }
            GameObject* other = hit.collider->gameObject();
            if (other->CompareTag(kThroughTag)) {
                // One-way platforms stop only a falling body that starts clear of them and is not
                // dropping through.
                if (directionY == 1 || hit.distance == 0 || collisions.fallingThroughPlatform) {
                    continue;
                }
                // The flag outlives this move, since Reset leaves it alone, so the following moves
                // keep passing through until the delayed call clears it.
                if (playerInput.y == -1) {
                    collisions.fallingThroughPlatform = true;
                    Invoke("ResetFallingThroughPlatform",
                           &Controller2D::ResetFallingThroughPlatform, kDropThroughTime);
                    continue;
                }
            } else if (IsUnrevealedHiddenBlock(other) && directionY == -1) {
                // Falling bodies pass through an unrevealed block, but rising ones are stopped by
                // it and find it in hitAboveObj.
                continue;
            }

            // Stops the box edge at the surface: falling 0.2 with a floor hit at 0.065 leaves y =
            // -0.05.
            velocity.y = (hit.distance - skinWidth) * directionY;
            rayLength = hit.distance;
            if (collisions.climbingSlope) {
                // A ceiling cut the rise, so the run is cut to match and the body stays on the
                // slope.
                velocity.x = velocity.y / Tan(collisions.slopeAngle) * Mathf::Sign(velocity.x);
            }
            collisions.below = directionY == -1;
            collisions.above = directionY == 1;
            collisions.ClosestHit = hit;
            // Reset keeps these two, so a new hit has to clear the opposite one. After a move
            // without vertical hits they still name older objects; `below` and `above` tell
            // whether they are current.
            collisions.hitBelowObj.Reset();
            collisions.hitAboveObj.Reset();
            if (directionY == -1) {
                collisions.hitBelowObj = other;
            } else {
                collisions.hitAboveObj = other;
            }
        }
    }

    if (collisions.climbingSlope) {
        // A change of slope in mid-climb.
        const float directionX = Mathf::Sign(velocity.x);
        rayLength = Mathf::Abs(velocity.x) + skinWidth;
        // Cast from the height the climb will reach, where the next slope would be met.
        const Vector2 origin =
            (directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) +
            Vector2::up() * velocity.y;
        Physics2D::RaycastAll(origin, Vector2::right() * directionX, rayLength, collisionMask,
                              hits_);
        for (const RaycastHit2D& hit : hits_) {
            if (IsOwn(hit)) {
                continue;
            }
            const float slopeAngle = SlopeAngle(hit.normal);
            if (slopeAngle != collisions.slopeAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                // The next Reset copies this into slopeAngleOld, so the next move treats the new
                // slope as already reached and leaves out the gap.
                collisions.slopeAngle = slopeAngle;
            }
        }
    }
}

void Controller2D::ClimbSlope(Vector3& velocity, float slopeAngle) {
    // The sideways step is taken as distance along the slope, which keeps the pace the same on any
    // incline: 0.1 at 30 degrees becomes 0.087 across and 0.05 up.
    const float moveDistance = Mathf::Abs(velocity.x);
    const float climbVelocityY = Sin(slopeAngle) * moveDistance;
    // A jump that rises faster than the slope leaves it.
    if (velocity.y <= climbVelocityY) {
        velocity.y = climbVelocityY;
        velocity.x = Cos(slopeAngle) * moveDistance * Mathf::Sign(velocity.x);
        collisions.below = true;
        collisions.climbingSlope = true;
        collisions.slopeAngle = slopeAngle;
    }
}

void Controller2D::DescendSlope(Vector3& velocity, float reach) {
    const float directionX = Mathf::Sign(velocity.x);
    // The rear foot.
    const Vector2 origin =
        directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    // Only a slope close enough below the foot matters: the whole ray's hits within that reach.
    Physics2D::RaycastAllWithin(origin, Vector2::down(), Mathf::Infinity, reach, collisionMask,
                                hits_);
    // On a slope falling away ahead, the rear bottom corner is the one nearest the surface, so its
    // hits decide.
    for (const RaycastHit2D& hit : hits_) {
        if (IsOwn(hit)) {
            continue;
        }
        const float slopeAngle = SlopeAngle(hit.normal);
        const bool fallsAwayAhead = Mathf::Sign(hit.normal.x) == directionX;
        // The slope may lie no deeper than it would fall over this step: at 45 degrees a step of
        // 0.1 allows a gap of 0.1.
        const bool closeEnough =
            hit.distance - skinWidth <= Tan(slopeAngle) * Mathf::Abs(velocity.x);
        if (slopeAngle != 0 && slopeAngle <= maxDescendAngle && fallsAwayAhead && closeEnough) {
            const float moveDistance = Mathf::Abs(velocity.x);
            velocity.x = Cos(slopeAngle) * moveDistance * Mathf::Sign(velocity.x);
            // Added to the fall already in y; the vertical pass then cuts the sum at the surface.
            velocity.y -= Sin(slopeAngle) * moveDistance;
            collisions.slopeAngle = slopeAngle;
            collisions.descendingSlope = true;
            collisions.below = true;
        }
    }
}

// How far below the rear foot a slope can be and still be descended this move: the distance
// test in DescendSlope with the steepest slope it allows.
float Controller2D::DescendReach(float moveX) {
    // Written as a negation so that a NaN limit also gets the whole ray.
    if (!(maxDescendAngle < kSteepestLimitedDescent)) {
        return Mathf::Infinity;
    }
    // The limit hardly ever changes: its tangent is worked out again only when it does.
    if (!(maxDescendAngle == descendTanAngle_)) {
        // The stored angle starts as NaN, which equals nothing, so the first call computes the
        // tangent. Negative limits count as flat.
        descendTanAngle_ = maxDescendAngle;
        descendTan_ = Tan(Mathf::Max(maxDescendAngle, 0.0f));
    }
    // With a limit of 80 and a step of 0.1 this is (0.015 + 0.567) * 1.01 + 0.001, about 0.589,
    // just past the 0.582 DescendSlope can accept.
    return (skinWidth + descendTan_ * moveX) * kReachSlack + kReachMargin;
}

bool Controller2D::isGrounedAhead(bool isFacingRight) {
    // These corners date from the start of the last move, before its translation, and mean nothing
    // until a move has run. One-way platforms and unrevealed blocks count as ground here.
    const Vector2 origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    Physics2D::RaycastAll(origin, Vector2::down(), checkGroundAheadLength, collisionMask, hits_);
    for (const RaycastHit2D& hit : hits_) {
        if (!IsOwn(hit)) {
            return true;
        }
    }
    return false;
}

void Controller2D::ResetFallingThroughPlatform() {
    collisions.fallingThroughPlatform = false;
}

DF_REGISTER_COMPONENT(Controller2D);

}  // namespace df
