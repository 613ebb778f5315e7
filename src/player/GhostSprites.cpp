/*
 * Leaves copies of a sprite behind a moving object and fades them by age. While allowGhost is set,
 * Update trims a list that is too long, waits out the spacing, drops the oldest ghost when the
 * trail is full, adds a new one and retints them all. ghostList runs from oldest to newest, and
 * removal, fading and depth depend on that order. Clearing allowGhost lets the trail dissolve over
 * a few frames, while the kill switch destroys it at once and keeps new ghosts from appearing.
 */
#include "player/GhostSprites.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace df {

void GhostSprites::Reflect(Reflector<GhostSprites>& r) {
    r.Field("spriteRenderer", &GhostSprites::spriteRenderer);
    r.Field("trailSize", &GhostSprites::trailSize);
    r.Field("spacing", &GhostSprites::spacing);
    r.Field("color", &GhostSprites::color);
    r.Field("ghostMaterial", &GhostSprites::ghostMaterial);
    r.Field("ghostSpriteSortingOrder", &GhostSprites::ghostSpriteSortingOrder);
    r.Field("renderOnMotion", &GhostSprites::renderOnMotion);
    r.Field("colorAlphaOverride", &GhostSprites::colorAlphaOverride);
    r.Field("alphaFluctuationOverride", &GhostSprites::alphaFluctuationOverride);
    r.Field("alphaFluctuationDivisor", &GhostSprites::alphaFluctuationDivisor);
    r.Operation("ClearTrail", &GhostSprites::ClearTrail);
    r.Operation("KillSwitchEngage", &GhostSprites::KillSwitchEngage);
}

void GhostSprites::Start() {
    character =
        spriteRenderer ? spriteRenderer : Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    hasRigidBody2D = GetComponent<Rigidbody2D>() != nullptr;
    // Kept apart because Retint overwrites color.a while it fades; every fade has to begin from
    // this starting value.
    alpha = color.a;
    spriteSorting = trailSize;
    allowGhost = false;
    std::erase(ghostMaterial, std::string());
    if (ghostMaterial.empty()) {
        ghostMaterial.push_back(OwnMaterial());
    }
    // Retint gives index 0 to the oldest ghosts, so after the reversal the first configured name
    // belongs to the newest ones.
    std::reverse(ghostMaterial.begin(), ghostMaterial.end());
}

void GhostSprites::Update() {
    if (!allowGhost) {
        // Walking by index while removing takes about half of them each frame.
        for (size_t i = 0; i < ghostList.size(); ++i) {
            // Of ghosts 0 to 4 this frame takes 0, 2 and 4, the next takes 1 and the one after
            // takes 3.
            RemoveGhostAt(i);
        }
        return;
    }
    if (killSwitch) {
        return;
    }
    if (ghostMaterial.empty()) {
        ghostMaterial.push_back(OwnMaterial());
    }
    // Only after the trail was shortened; the rest goes over the next frames. The walk runs to
    // the end of the list: stopping one short would keep one ghost too many for good.
    if (trailSize >= 0 && static_cast<int>(ghostList.size()) > trailSize) {
        for (int i = trailSize; i < static_cast<int>(ghostList.size()); ++i) {
            RemoveGhostAt(static_cast<size_t>(i));
        }
    }
    const Camera* cam = Camera::main();
    const float camZ = cam ? cam->transform()->position().z : 0;
    zAnchor = transform()->position().z <= camZ ? -1 : 1;
    // A spacing of 2 skips two frames and makes a ghost on the third; 0 makes one every frame.
    if (spacingCounter < spacing) {
        ++spacingCounter;
        return;
    }
    if (!ghostList.empty() && static_cast<int>(ghostList.size()) >= trailSize) {
        RemoveGhostAt(0);
    }
    CreateGhost();
    Retint();
    spacingCounter = 0;
}

void GhostSprites::OnDestroy() {
    KillSwitchEngage();
}

void GhostSprites::ClearTrail() {
    DestroyAllGhosts();
}

void GhostSprites::KillSwitchEngage() {
    killSwitch = true;
    DestroyAllGhosts();
}

void GhostSprites::AddToMaterialList(const std::string& material) {
    ghostMaterial.push_back(material);
}

void GhostSprites::DeleteMaterials() {
    ghostMaterial.clear();
}

std::string GhostSprites::OwnMaterial() const {
    const auto* own = GetComponent<SpriteRenderer>();
    return own && own->flash() ? kWhiteMaterial : kDefaultMaterial;
}

void GhostSprites::CreateGhost() {
    if (!character) {
        return;
    }
    // A body at rest adds no ghost and loses its oldest one instead, so the trail shrinks away one
    // ghost per spacing interval.
    if (renderOnMotion && hasRigidBody2D) {
        const auto* body = GetComponent<Rigidbody2D>();
        if (body && body->velocity().sqrMagnitude() < kStillSpeedSquared) {
            if (!ghostList.empty()) {
                RemoveGhostAt(0);
            }
            return;
        }
    }
    const Transform& source = *character->transform();
    GameObject* ghost = GameObject::Create(gameObject()->name() + " - GhostSprite");
    ghost->transform().SetPosition(source.position());
    const Vector3 own = transform()->localScale();
    const Vector3 copied = source.localScale();
    ghost->transform().SetLocalScale({copied.x * own.x, copied.y * own.y, copied.z});
    ghost->transform().SetRotation(transform()->rotation());
    auto* look = ghost->AddComponent<SpriteRenderer>();
    look->SetSprite(character->spriteRef());
    look->flipX = character->flipX;
    look->sortingLayerName = character->sortingLayerName;
    // The counter runs from trailSize down to 1 and starts over. With trailSize 20 and a base
    // order of 0, ghosts get -20, -19 and so on up to -1, then -20 again.
    look->sortingOrder = ghostSpriteSortingOrder - spriteSorting;
    if (--spriteSorting <= 0) {
        spriteSorting = trailSize;
    }
    ghostList.emplace_back(ghost);
}

// Walks from newest to oldest and takes off one step before each ghost. With alpha 0.4 and four
// ghosts, the newest gets 0.3 and the oldest 0.
void GhostSprites::Retint() {
    const int count = static_cast<int>(ghostList.size());
    if (count == 0 || ghostMaterial.empty()) {
        return;
    }
    // A zero divisor falls back to the even step, which avoids dividing by zero.
    const bool fluctuate = colorAlphaOverride && alphaFluctuationDivisor != 0;
    const float step = fluctuate
                           ? alphaFluctuationOverride / static_cast<float>(alphaFluctuationDivisor)
                           : alpha / static_cast<float>(count);
    float a = colorAlphaOverride ? alphaFluctuationOverride : alpha;
    // Rounds up so that k / band stays inside the material list. Five ghosts and two materials
    // give a band of 3: ghosts 0 to 2 use the first, 3 and 4 the second.
    const int band = (count - 1) / static_cast<int>(ghostMaterial.size()) + 1;
    const float z = transform()->position().z;
    for (int k = count - 1; k >= 0; --k) {
        GameObject* ghost = ghostList[static_cast<size_t>(k)].get();
        a -= step;
        color.a = a;
        if (!ghost) {
            continue;
        }
        if (auto* look = ghost->GetComponent<SpriteRenderer>()) {
            look->color = color;
            look->SetFlash(ghostMaterial[static_cast<size_t>(k / band)] == kWhiteMaterial);
        }
        const Vector3 p = ghost->transform().position();
        ghost->transform().SetPosition({p.x, p.y, z + static_cast<float>(k) * kGhostDepthStep});
    }
}

// The index must be in range. An entry whose ghost is already gone is still erased.
void GhostSprites::RemoveGhostAt(size_t index) {
    if (GameObject* ghost = ghostList[index].get()) {
        Engine::Current().Destroy(ghost);
    }
    ghostList.erase(ghostList.begin() + static_cast<std::ptrdiff_t>(index));
}

void GhostSprites::DestroyAllGhosts() {
    for (Ref<GameObject>& ghost : ghostList) {
        if (GameObject* g = ghost.get()) {
            Engine::Current().Destroy(g);
        }
    }
    ghostList.clear();
}

DF_REGISTER_COMPONENT(GhostSprites);

}  // namespace df
