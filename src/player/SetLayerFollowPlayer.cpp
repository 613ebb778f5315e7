/*
 * Copies the name of the hero's collision layer to the sorting layer of every renderer gathered at
 * Start. The name is looked up again on each Update, so a layer change reaches the effect without
 * any notification.
 */
#include "player/SetLayerFollowPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

void SetLayerFollowPlayer::Reflect(Reflector<SetLayerFollowPlayer>& /*r*/) {}

void SetLayerFollowPlayer::Start() {
    // Inactive children are gathered too, since the search is not repeated when they are switched
    // on later.
    constexpr bool kIncludeInactive = true;
    for (SpriteRenderer* s :
         gameObject()->GetComponentsInChildren<SpriteRenderer>(kIncludeInactive)) {
        listSpriteRenderer.emplace_back(s);
    }
    for (ParticleSystem* p :
         gameObject()->GetComponentsInChildren<ParticleSystem>(kIncludeInactive)) {
        listParticle.emplace_back(p);
    }
}

void SetLayerFollowPlayer::Update() {
    // Without a hero the renderers keep the layer they had last.
    if (!GameManager::Instance || !GameManager::Instance->Player) {
        return;
    }
    const std::string layer =
        LayerMask::LayerToName(GameManager::Instance->Player->gameObject()->layer());
    for (Ref<SpriteRenderer>& s : listSpriteRenderer) {
        if (s) {
            s->sortingLayerName = layer;
        }
    }
    for (Ref<ParticleSystem>& p : listParticle) {
        if (p) {
            p->sortingLayerName = layer;
        }
    }
}

DF_REGISTER_COMPONENT(SetLayerFollowPlayer);

}  // namespace df
