/*
 * Holds the settings and run-time state of a laser beam: the public fields are mostly loaded
 * through Reflect, while Start fills contactFXList and line_ for the tracing done in Update.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRef.h"

namespace df {

class GameObject;
class LineRenderer;

// A beam that hurts the hero every frame it touches: straight between two points, or
// bouncing off the surfaces on `reflectLayer` for `laserLength` in all.
class LaserObstacle : public Component {
  public:
    enum class Type : std::int32_t { Normal = 0, Reflect = 1 };

    Type type = Type::Normal;
    float laserLength = 30;
    // Counts rays, not bounces: 3 gives at most three segments with two bounces between them.
    // Start also creates this many contact effects.
    int numberReflect = 3;
    Ref<GameObject> laserContactFX;
    // Needed by both types; Update does nothing without it. Its up axis aims the bouncing beam.
    Ref<GameObject> startPoint;
    // Used by the Normal type only, which traces nothing when it is unset.
    Ref<GameObject> endPoint;
    LayerMask reflectLayer;
    int damage = 100;
    AudioClipPtr soundKillPlayer;
    float lineWidth = 0.2f;
    int lineCorner = 90;
    SpriteRef lineMat;
    bool drawLine = false;
    float offsetLineZ = -1;
    std::vector<Ref<GameObject>> contactFXList;

    void Start() override;
    void Update() override;

    void UpdateLinePoint(int pos, Vector3 point);

    static void Reflect(Reflector<LaserObstacle>& r);

  private:
    void TraceStraight();
    void TraceBouncing();
    void HurtIfHero(GameObject* hit, Vector2 point);

    // Null until Start finds or adds the renderer, hence the checks before use.
    LineRenderer* line_ = nullptr;
};

}  // namespace df

DF_ENUM_NAMES(df::LaserObstacle::Type, Normal, Reflect);
