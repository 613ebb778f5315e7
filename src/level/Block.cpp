#include "level/Block.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace df {

void Block::Reflect(Reflector<Block>& r) {
    r.Field("isShowed", &Block::isShowed);
    r.Operation("BoxHit", &Block::BoxHit);
}

// Striking a block reveals it; rewards and breaking arrive with the collectibles.
void Block::BoxHit() {
    isShowed = true;
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        sprite->SetEnabled(true);
    }
}

DF_REGISTER_COMPONENT(Block);

}  // namespace df
