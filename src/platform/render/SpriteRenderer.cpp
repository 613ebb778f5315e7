/*
 * Draws one sprite at its object's transform, with tint, flips and an optional white flash.
 * Enabling and disabling show and hide it, sortKey combines layer, order, z and draw sequence, and
 * Draw does nothing while no sprite is set.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/WorldPainter.h"

namespace df {

DF_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(Reflector<SpriteRenderer>& r) {
    r.Field("sprite", &SpriteRenderer::sprite_);
    r.Field("color", &SpriteRenderer::color);
    r.Field("flipX", &SpriteRenderer::flipX);
    r.Field("flipY", &SpriteRenderer::flipY);
    r.Field("sortingLayerName", &SpriteRenderer::sortingLayerName);
    r.Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

const Sprite* SpriteRenderer::sprite() const {
    return sprite_.sprite;
}

void SpriteRenderer::SetSprite(const Sprite* s) {
    // Setting the same sprite again must not reach the assignment below, which would drop the path
    // and the atlas share that a sprite read from a scene carries.
    if (s == sprite_.sprite) {
        return;
    }
    // A sprite from code has no path; its atlas stays alive in the sheet cache.
    sprite_ = SpriteRef::Of(s);
}

void SpriteRenderer::SetFlash(bool white) {
    flash_ = white;
}

bool SpriteRenderer::flash() const {
    return flash_;
}

void SpriteRenderer::OnEnable() {
    Show();
}

void SpriteRenderer::OnDisable() {
    Hide();
}

SortKey SpriteRenderer::sortKey() const {
    return {SortingLayer::IndexOf(sortingLayerName), sortingOrder, transform()->position().z,
            drawSequence()};
}

void SpriteRenderer::Draw(WorldPainter& painter) {
    if (!sprite_.sprite) {
        return;
    }
    // A flash replaces the tint with white but keeps its alpha, so a half-transparent sprite stays
    // half-transparent.
    const Color c = flash_ ? Color(1, 1, 1, color.a) : color;
    painter.DrawSprite(*sprite_.sprite, transform()->localToWorldMatrix(), c, flipX, flipY, flash_);
}

}  // namespace df
