/*
 * Traces a beam every frame with physics queries, draws it through a LineRenderer and places a
 * contact effect at its points. Start prepares the line and the effects, and Update then picks one
 * of two tracers by type. Both tracers pass each point to UpdateLinePoint and each collider they
 * strike to HurtIfHero. No earlier hit is remembered here, so any pause between hits has to come
 * from the hero's own TakeDamage.
 */
#include "traps/LaserObstacle.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {
namespace {
// The next bounce starts this share of the new direction vector off the surface.
constexpr float kBounceLift = 0.1f;
}  // namespace

void LaserObstacle::Reflect(Reflector<LaserObstacle>& r) {
    r.Field("type", &LaserObstacle::type);
    r.Field("laserLength", &LaserObstacle::laserLength);
    r.Field("numberReflect", &LaserObstacle::numberReflect);
    r.Field("laserContactFX", &LaserObstacle::laserContactFX);
    r.Field("startPoint", &LaserObstacle::startPoint);
    r.Field("endPoint", &LaserObstacle::endPoint);
    r.Field("reflectLayer", &LaserObstacle::reflectLayer);
    r.Field("damage", &LaserObstacle::damage);
    r.Field("soundKillPlayer", &LaserObstacle::soundKillPlayer);
    r.Field("lineWidth", &LaserObstacle::lineWidth);
    r.Field("lineCorner", &LaserObstacle::lineCorner);
    r.Field("lineMat", &LaserObstacle::lineMat);
    r.Field("drawLine", &LaserObstacle::drawLine);
    r.Field("offsetLineZ", &LaserObstacle::offsetLineZ);
}

void LaserObstacle::Start() {
    line_ = GetComponent<LineRenderer>();
    // A LineRenderer already on the object is reused, but the settings below overwrite its width,
    // corners and texture.
    if (!line_) {
        line_ = gameObject()->AddComponent<LineRenderer>();
    }
    line_->useWorldSpace = true;
    line_->SetWidth(lineWidth);
    line_->numCornerVertices = lineCorner;
    line_->texture = lineMat;
    line_->textureMode = LineTextureMode::Tile;
    contactFXList.clear();
    if (laserContactFX) {
        // Slot i serves line point i + 1, so there is one effect for each ray that TraceBouncing
        // may cast. TraceStraight uses slot 0 only.
        for (int i = 0; i < numberReflect; ++i) {
            contactFXList.emplace_back(Engine::Current().Instantiate(
                *laserContactFX, transform()->position(), laserContactFX->transform().rotation()));
        }
    }
}

void LaserObstacle::Update() {
    if (!startPoint || !line_) {
        return;
    }
    if (type == Type::Normal) {
        TraceStraight();
    } else {
        TraceBouncing();
    }
}

// Must be called with pos rising from 1 within a frame. Each call cuts the line to pos + 1 points,
// which drops the tail of a longer path from the frame before; a final pos of 2 leaves points 0, 1
// and 2. Point 0 is rewritten every time so that the beam follows a moving startPoint.
void LaserObstacle::UpdateLinePoint(int pos, Vector3 point) {
    if (!line_ || pos < 1) {
        return;
    }
    line_->SetPositionCount(pos + 1);
    line_->SetPosition(0,
                       startPoint ? startPoint->transform().position() : transform()->position());
    line_->SetPosition(pos, point);
    const size_t fx = static_cast<size_t>(pos - 1);
    if (fx < contactFXList.size() && contactFXList[fx]) {
        contactFXList[fx]->transform().SetPosition(point);
    }
}

// Compares the struck object with the hero's own, so a collider on a child object of the hero does
// not count.
void LaserObstacle::HurtIfHero(GameObject* hit, Vector2 point) {
    Player* hero = GameManager::HeroOrNull();
    if (!hero || hit != hero->gameObject()) {
        return;
    }
    hero->TakeDamage(damage, Vector2::zero(), gameObject(), Vector3(point.x, point.y, 0));
    SoundManager::PlaySfx(soundKillPlayer);
}

void LaserObstacle::TraceStraight() {
    if (!endPoint) {
        return;
    }
    const Vector3 from = startPoint->transform().position();
    const Vector3 to = endPoint->transform().position();
    // All layers are tested, so the nearest collider of any kind ends the beam and can shield the
    // hero behind it.
    const RaycastHit2D hit = Physics2D::Linecast(from, to, LayerMask::Everything());
    if (hit) {
        UpdateLinePoint(1, Vector3(hit.point.x, hit.point.y, 0));
        HurtIfHero(hit.collider->gameObject(), hit.point);
    } else {
        UpdateLinePoint(1, to);
    }
}

// Follows the beam from surface to surface, spending laserLength on the way: with 30 and a first
// hit at distance 12, the second ray may reach 18. Only reflectLayer is tested, so the hero must
// be on it to be hurt, and then reflects the beam too.
void LaserObstacle::TraceBouncing() {
    Vector2 origin = startPoint->transform().position();
    Vector2 direction = startPoint->transform().up();
    float remaining = laserLength;
    for (int i = 0; i < numberReflect; ++i) {
        const RaycastHit2D hit = Physics2D::Raycast(origin, direction, remaining, reflectLayer);
        if (!hit) {
            // After a bounce the direction is not of unit length, so it is normalized before being
            // scaled by the distance left.
            const Vector2 end = origin + direction.normalized() * remaining;
            UpdateLinePoint(i + 1, Vector3(end.x, end.y, 0));
            if (static_cast<size_t>(i) < contactFXList.size() && contactFXList[i]) {
                contactFXList[i]->SetActive(false);
            }
            return;
        }
        HurtIfHero(hit.collider->gameObject(), hit.point);
        UpdateLinePoint(i + 1, Vector3(hit.point.x, hit.point.y, 0));
        // The reflected vector keeps the length of the segment just travelled. After a segment of
        // 12 the next ray therefore starts 1.2 units off the surface, clear of the collider it has
        // just struck.
        direction = Vector2::Reflect(hit.point - origin, hit.normal);
        // A ray that starts inside a surface has nowhere to bounce to.
        if (i + 1 == numberReflect || direction.sqrMagnitude() == 0) {
            return;
        }
        remaining -= hit.distance;
        origin = hit.point + direction * kBounceLift;
    }
}

DF_REGISTER_COMPONENT(LaserObstacle);

}  // namespace df
