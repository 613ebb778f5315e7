/*
 * Start sets the opening alpha on whichever of the sprite and tilemap the object has, then fits
 * the sprite to its box. The trigger callbacks pick a target alpha from type and hand it to
 * FadeTo, which swaps the running coroutine for a new FadeCo. A fade reads its starting alpha from
 * the renderers' own colours, so turning back halfway continues without a jump.
 */
#include "level/DarkRoomTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"

namespace df {

void DarkRoomTrigger::Reflect(Reflector<DarkRoomTrigger>& r) {
    r.Field("type", &DarkRoomTrigger::type);
    r.Field("overPlayer", &DarkRoomTrigger::overPlayer);
}

void DarkRoomTrigger::Start() {
    sprite = GetComponent<SpriteRenderer>();
    tileMap = GetComponent<TilemapRenderer>();
    oriColor = Color(1, 1, 1, type == Type::ToTransparent ? 1.0f : 0.0f);
    if (sprite) {
        sprite->color = oriColor;
        if (overPlayer) {
            sprite->sortingLayerName = "Top";
        }
        sprite->sortingOrder = -10;
    }
    if (tileMap) {
        tileMap->color = oriColor;
    }
    CoverTheBox();
}

// The covered area stays the same while scale and box size are traded. A 4 by 2 box at scale 3
// covers 12 by 6; with a 2 by 2 picture the scale becomes 6 by 3 and the box 2 by 2, which again
// covers 12 by 6.
void DarkRoomTrigger::CoverTheBox() {
    auto* box = GetComponent<BoxCollider2D>();
    const Sprite* picture = sprite ? sprite->sprite() : nullptr;
    if (!box || !picture) {
        return;
    }
    const Vector2 pictureSize = picture->worldSize();
    const Vector3 scale = transform()->localScale();
    const Vector2 area{box->size().x * scale.x, box->size().y * scale.y};
    // An empty picture would divide by zero, and a zero area would flatten the object.
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || area.x == 0 || area.y == 0) {
        return;
    }
    // The picture's pivot is its centre, as the box's is when it has no offset.
    transform()->SetLocalScale({area.x / pictureSize.x, area.y / pictureSize.y, scale.z});
    box->SetSize(pictureSize);
}

namespace {

bool IsHero(const Collider2D* other) {
    const int layer = other->gameObject()->layer();
    return layer == LayerMask::NameToLayer("Player") ||
           layer == LayerMask::NameToLayer("IgnoreAll");
}

}  // namespace

void DarkRoomTrigger::OnTriggerEnter2D(Collider2D* other) {
    if (IsHero(other)) {
        FadeTo(type == Type::ToTransparent ? 0.0f : 1.0f);
    }
}

void DarkRoomTrigger::OnTriggerExit2D(Collider2D* other) {
    if (IsHero(other)) {
        FadeTo(type == Type::ToTransparent ? 1.0f : 0.0f);
    }
}

void DarkRoomTrigger::FadeTo(float alpha) {
    // Two fades left running would write opposing alphas in the same frame.
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeCo(alpha));
}

Routine DarkRoomTrigger::FadeCo(float alpha) {
    const float spriteFrom = sprite ? sprite->color.a : 0;
    const float tileFrom = tileMap ? tileMap->color.a : 0;
    // u grows by deltaTime / 0.5, so 0.1 s frames give steps of 0.2 and a fade lasts about half a
    // second however far its alpha has to go.
    for (float u = 0;; u += Time::deltaTime() / kFadeTime) {
        const bool done = u >= 1;
        if (sprite) {
            sprite->color = Color(1, 1, 1, done ? alpha : Mathf::SmoothStep(spriteFrom, alpha, u));
        }
        if (tileMap) {
            tileMap->color = Color(1, 1, 1, done ? alpha : Mathf::SmoothStep(tileFrom, alpha, u));
        }
        if (done) {
            co_return;
        }
        co_await NextFrame();
    }
}

DF_REGISTER_COMPONENT(DarkRoomTrigger);

}  // namespace df
