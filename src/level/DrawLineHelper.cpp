/*
 * Start gathers the active children of Paths into three parallel lists, settles whether a
 * LineRenderer should exist, and draws the first line through SetLine. With updateOnPlay off the
 * component then destroys itself and leaves the finished line behind; with it on, Update feeds
 * SetLine the current positions each frame. Update reads objectLocalWaypoints, so children added
 * or first activated after Start are not picked up.
 */
#include "level/DrawLineHelper.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace df {

void DrawLineHelper::Reflect(Reflector<DrawLineHelper>& r) {
    r.Field("Paths", &DrawLineHelper::Paths);
    r.Field("drawLine", &DrawLineHelper::drawLine);
    r.Field("lineWidth", &DrawLineHelper::lineWidth);
    r.Field("lineMat", &DrawLineHelper::lineMat);
    r.Field("updateOnPlay", &DrawLineHelper::updateOnPlay);
}

void DrawLineHelper::Start() {
    objectLocalWaypoints.clear();
    localWaypoints.clear();
    globalWaypoints.clear();
    const Vector3 origin = transform()->position();
    if (Paths) {
        for (Transform* child : Paths->transform().children()) {
            if (child->gameObject()->activeSelf()) {
                objectLocalWaypoints.emplace_back(child->gameObject());
                localWaypoints.push_back(child->localPosition());
                globalWaypoints.push_back(child->localPosition() + origin);
            }
        }
    }
    lineRen = GetComponent<LineRenderer>();
    // The editor builds the line from the path; with no editor here, it is built as the level
    // starts, the same way.
    if (!drawLine) {
        if (lineRen) {
            Engine::Current().Destroy(lineRen.get());
        }
        lineRen = nullptr;
    } else {
        if (!lineRen) {
            lineRen = gameObject()->AddComponent<LineRenderer>();
        }
        lineRen->useWorldSpace = true;
        lineRen->SetWidth(lineWidth);
        lineRen->texture = lineMat;
        lineRen->textureMode = LineTextureMode::Tile;
        std::vector<Vector3> points;
        for (const Ref<GameObject>& p : objectLocalWaypoints) {
            points.push_back(p->transform().position());
        }
        SetLine(points);
    }
    if (!updateOnPlay) {
        Engine::Current().Destroy(this);
    }
}

void DrawLineHelper::SetLine(const std::vector<Vector3>& points) {
    // With drawLine off there is no renderer, yet Update still calls in here when updateOnPlay is
    // on.
    if (!lineRen) {
        return;
    }
    // A line needs two ends; with fewer points the old one is cleared rather than left on screen.
    if (points.size() < 2) {
        lineRen->SetPositionCount(0);
        return;
    }
    std::vector<Vector3> moved;
    for (const Vector3& p : points) {
        moved.push_back(p - Vector3{0, 0, kTowardViewer});
    }
    lineRen->SetPositions(moved);
}

void DrawLineHelper::Update() {
    std::vector<Vector3> points;
    for (const Ref<GameObject>& p : objectLocalWaypoints) {
        // A point that is gone or switched off drops out and its neighbours are joined directly:
        // of three points with the middle one off, the line runs from first to third.
        if (p && p->activeInHierarchy()) {
            points.push_back(p->transform().position());
        }
    }
    SetLine(points);
}

DF_REGISTER_COMPONENT(DrawLineHelper);

}  // namespace df
