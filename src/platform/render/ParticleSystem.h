#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRef.h"

namespace df {

// A simple emitter: particles born at the object (within `shapeRadius`) at a rate over time
// and in bursts, flying along `direction` turned with the object, spread over `spreadAngle`
// degrees, pulled down by gravity, fading from `startColor` to `endColor` over their life.
// Ranges are [min, max] pairs drawn from the seeded df::Random. It steps in Update with the
// scaled frame time, so a paused game freezes it. With `playOnAwake` it restarts whenever its
// object becomes active (pooled effects replay).
class ParticleSystem : public Component, public Drawable {
  public:
    static constexpr float kGravity = 9.81f;

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Vector2 startLifetime{1, 1};
    Vector2 startSpeed{5, 5};
    Vector2 startSize{0.2f, 0.2f};
    Color startColor;
    Color endColor;
    float gravityModifier = 0;
    float rateOverTime = 10;
    // (time in the cycle, count) pairs.
    std::vector<Vector2> bursts;
    Vector2 direction{0, 1};
    float spreadAngle = 0;
    float shapeRadius = 0;
    int maxParticles = 1000;
    bool simulateInWorldSpace = false;
    bool emissionEnabled = true;
    SpriteRef sprite;  // none: a soft round dot
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Play();
    // Stops emitting; living particles play out.
    void Stop();
    void Clear();
    void SetEmission(bool on) { emissionEnabled = on; }
    void Emit(int count);
    // Advances by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    // Where the living particles are (world or local, by simulateInWorldSpace).
    std::vector<Vector2> particlePositions() const;

    static void Reflect(Reflector<ParticleSystem>& r);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    SortKey sortKey() const override;
    void Draw(WorldPainter& painter) override;

  private:
    struct Particle {
        Vector2 position;  // world or local, by simulateInWorldSpace
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
    };
    void EmitOne();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    double emitDebt_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace df
