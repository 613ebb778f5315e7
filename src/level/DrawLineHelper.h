#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRef.h"

namespace df {

class GameObject;
class LineRenderer;

// Draws a path (the active children of Paths) as a textured line: built once, or redrawn every
// frame when the points move.
class DrawLineHelper : public Component {
  public:
    static constexpr float kTowardViewer = 0.1f;

    Ref<GameObject> Paths;
    std::vector<Ref<GameObject>> objectLocalWaypoints;
    std::vector<Vector3> localWaypoints;
    std::vector<Vector3> globalWaypoints;
    bool drawLine = false;
    float lineWidth = 0.2f;
    SpriteRef lineMat;
    Ref<LineRenderer> lineRen;
    bool updateOnPlay = false;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<DrawLineHelper>& r);

  private:
    void SetLine(const std::vector<Vector3>& points);
};

}  // namespace df
