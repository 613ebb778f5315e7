#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class SpriteRenderer;
class TilemapRenderer;

// The cover of a hidden room: fades away while the hero is inside (ToTransparent), or a shade
// that fades in while it is (ToFill).
class DarkRoomTrigger : public Component {
  public:
    static constexpr float kFadeTime = 0.5f;

    enum class Type { ToTransparent = 0, ToFill = 1 };

    Type type = Type::ToTransparent;
    bool overPlayer = false;
    Ref<SpriteRenderer> sprite;
    Ref<TilemapRenderer> tileMap;
    Color oriColor;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    static void Reflect(Reflector<DarkRoomTrigger>& r);

  private:
    void FadeTo(float alpha);
    Routine FadeCo(float alpha);
    // A cover placed as a rectangle in the map is stretched over the area its box was given.
    void CoverTheBox();

    RoutineHandle fade_;
};

}  // namespace df

DF_ENUM_NAMES(df::DarkRoomTrigger::Type, ToTransparent, ToFill);
