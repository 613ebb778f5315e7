/*
 * Gives a level its world's look once, at Start: two scene objects, found by name, have the sprite
 * on their scrolling quads replaced, and the main camera takes the sky colour. Both layers go
 * through one helper, which leaves a layer as it is when no sprite is set for it.
 */
#include "level/WorldBackdrop.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ScrollingQuad.h"

namespace df {
namespace {

// A missing layer is named in the log rather than failing the level: the level still plays.
void Dress(const std::string& layerName, const SpriteRef& sprite, const GameObject& owner) {
    if (!sprite.sprite) {
        return;
    }
    GameObject* layer = GameObject::Find(layerName);
    ScrollingQuad* quad = layer ? layer->GetComponent<ScrollingQuad>() : nullptr;
    if (!quad) {
        Log::Warning(owner.name() + ": no backdrop layer \"" + layerName + "\" in the scene");
        return;
    }
    quad->sprite = sprite;
}

}  // namespace

void WorldBackdrop::Reflect(Reflector<WorldBackdrop>& r) {
    r.Field("farSprite", &WorldBackdrop::farSprite);
    r.Field("midSprite", &WorldBackdrop::midSprite);
    r.Field("skyColor", &WorldBackdrop::skyColor);
    r.Field("farLayerName", &WorldBackdrop::farLayerName);
    r.Field("midLayerName", &WorldBackdrop::midLayerName);
}

void WorldBackdrop::Start() {
    Dress(farLayerName, farSprite, *gameObject());
    Dress(midLayerName, midSprite, *gameObject());
    // Without a main camera the sky colour is dropped with no message, unlike a missing layer.
    if (Camera* camera = Camera::main()) {
        camera->backgroundColor = skyColor;
    }
}

DF_REGISTER_COMPONENT(WorldBackdrop);

}  // namespace df
