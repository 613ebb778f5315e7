#pragma once

#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;
class SpriteRenderer;

// An after-image trail: every few frames a still copy of the sprite is left behind, fading
// from the newest to the oldest. Materials are looks by name: "White" draws a ghost as a white
// silhouette, any other name as the plain sprite.
class GhostSprites : public Component {
  public:
    static constexpr const char* kDefaultMaterial = "Default";
    static constexpr const char* kWhiteMaterial = "White";

    Ref<SpriteRenderer> spriteRenderer;
    int trailSize = 20;
    int spacing = 0;
    // (255, 255, 255, 100) in bytes.
    Color color{1, 1, 1, 100.0f / 255.0f};
    std::vector<std::string> ghostMaterial;
    int ghostSpriteSortingOrder = 0;
    bool renderOnMotion = false;
    bool colorAlphaOverride = false;
    float alphaFluctuationOverride = 0;
    int alphaFluctuationDivisor = 0;

    bool allowGhost = false;
    bool killSwitch = false;
    int spacingCounter = 0;
    Ref<SpriteRenderer> character;
    std::vector<Ref<GameObject>> ghostList;
    bool hasRigidBody2D = false;
    int zAnchor = 1;
    float alpha = 0;
    int spriteSorting = 0;

    int TrailSize() const { return trailSize; }
    void SetTrailSize(int value) { trailSize = value; }
    int Spacing() const { return spacing; }
    void SetSpacing(int value) { spacing = value < 0 ? 0 : value; }
    bool RenderOnMotion() const { return renderOnMotion; }
    void SetRenderOnMotion(bool value) { renderOnMotion = value; }
    int GhostSpriteSortingOrder() const { return ghostSpriteSortingOrder; }
    void SetGhostSpriteSortingOrder(int value) { ghostSpriteSortingOrder = value; }
    int ZAnchor() const { return zAnchor; }

    void ClearTrail();
    void KillSwitchEngage();
    void AddToMaterialList(const std::string& material);
    void DeleteMaterials();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Reflector<GhostSprites>& r);

  private:
    static constexpr float kGhostDepthStep = 0.0001f;
    static constexpr float kStillSpeedSquared = 1e-10f;

    std::string OwnMaterial() const;
    void CreateGhost();
    void RemoveGhostAt(size_t index);
    void DestroyAllGhosts();
    void Retint();
};

}  // namespace df
