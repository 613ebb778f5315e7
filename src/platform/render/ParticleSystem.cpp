/*
 * Emits, moves and draws simple particles. Each Update passes the frame time to Simulate, which
 * ages and moves the living, removes the expired and, while playing, emits from bursts and from
 * rateOverTime. Play, Stop and the enable callbacks steer playing_, the clock and the particle
 * list; Draw reads that list and builds one quad per particle. simulateInWorldSpace decides where
 * the object's transform comes in: at birth in EmitOne when it is on, at drawing when it is off.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Image.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/WorldPainter.h"

namespace df {

DF_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kDegToRad = 0.017453292f;
// Counts that land a hair under a whole number after float sums still emit.
constexpr double kEmitSlack = 1e-6;
constexpr int kDotSize = 16;

// The default particle look, made once.
const std::shared_ptr<Texture>& Dot() {
    static const std::shared_ptr<Texture> dot = [] {
        Image img(kDotSize, kDotSize);
        const float c = (kDotSize - 1) / 2.0f;
        for (int y = 0; y < kDotSize; ++y) {
            for (int x = 0; x < kDotSize; ++x) {
                // The distance is scaled so that 1 lies at the edge: pixel (7, 7) is about 0.094
                // from the centre and gets alpha 231, while the corners pass 1 and are clamped to
                // clear.
                const float d =
                    std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
                const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                img.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
            }
        }
        return Texture::Create(img, "particle dot");
    }();
    return dot;
}

float RangeOf(Vector2 r) {
    // Equal ends return at once and use up no random number; the ends may come in either order.
    return r.x == r.y ? r.x : Random::Range(std::min(r.x, r.y), std::max(r.x, r.y));
}
}  // namespace

void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
    r.Field("duration", &ParticleSystem::duration);
    r.Field("looping", &ParticleSystem::looping);
    r.Field("playOnAwake", &ParticleSystem::playOnAwake);
    r.Field("startLifetime", &ParticleSystem::startLifetime);
    r.Field("startSpeed", &ParticleSystem::startSpeed);
    r.Field("startSize", &ParticleSystem::startSize);
    r.Field("startColor", &ParticleSystem::startColor);
    r.Field("endColor", &ParticleSystem::endColor);
    r.Field("gravityModifier", &ParticleSystem::gravityModifier);
    r.Field("rateOverTime", &ParticleSystem::rateOverTime);
    r.Field("bursts", &ParticleSystem::bursts);
    r.Field("direction", &ParticleSystem::direction);
    r.Field("spreadAngle", &ParticleSystem::spreadAngle);
    r.Field("shapeRadius", &ParticleSystem::shapeRadius);
    r.Field("maxParticles", &ParticleSystem::maxParticles);
    r.Field("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace);
    r.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
    r.Field("sprite", &ParticleSystem::sprite);
    r.Field("sortingLayerName", &ParticleSystem::sortingLayerName);
    r.Field("sortingOrder", &ParticleSystem::sortingOrder);
    r.Operation("Play", &ParticleSystem::Play);
    r.Operation("Stop", &ParticleSystem::Stop);
    r.Operation("Clear", &ParticleSystem::Clear);
    r.Operation("SetEmission", &ParticleSystem::SetEmission);
}

void ParticleSystem::Play() {
    // A second Play while running changes nothing, so a restart needs playing_ cleared first, as
    // OnEnable does.
    if (playing_) {
        return;
    }
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 go off at once, as the system starts.
    for (const Vector2& b : bursts) {
        if (b.x <= 0 && emissionEnabled) {
            Emit(static_cast<int>(b.y));
        }
    }
}

void ParticleSystem::Stop() {
    // Only emission ends; Simulate still ages and moves the particles already out.
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles over maxParticles are dropped, not saved up: Simulate has already taken them off
    // emitDebt_.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    Particle p;
    const float spread = spreadAngle * kDegToRad;
    // A spread of 60 turns the direction by up to 30 degrees to either side.
    const float turn = spread > 0 ? Random::Range(-spread / 2, spread / 2) : 0;
    Vector2 dir = direction.sqrMagnitude() > 0 ? direction.normalized() : Vector2::up();
    dir = {dir.x * std::cos(turn) - dir.y * std::sin(turn),
           dir.x * std::sin(turn) + dir.y * std::cos(turn)};
    Vector2 offset = shapeRadius > 0 ? Random::insideUnitCircle() * shapeRadius : Vector2{};
    if (simulateInWorldSpace && gameObject()) {
        const Transform* t = transform();
        // Normalising again keeps the transform from changing the speed, which comes from
        // startSpeed alone.
        dir = Vector2(t->TransformDirection(dir)).normalized();
        p.position = Vector2(t->position()) + Vector2(t->TransformVector(offset));
    } else {
        p.position = offset;
    }
    p.velocity = dir * RangeOf(startSpeed);
    // The floor keeps the division of age by lifetime in Draw away from zero.
    p.lifetime = std::max(1e-3f, RangeOf(startLifetime));
    p.size = RangeOf(startSize);
    particles_.push_back(p);
}

std::vector<Vector2> ParticleSystem::particlePositions() const {
    std::vector<Vector2> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) {
        out.push_back(p.position);
    }
    return out;
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) {
        return;
    }
    // Living particles move first; those born this step start at age 0.
    const Vector2 pull{0, -kGravity * gravityModifier * dt};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += pull;
        p.position += p.velocity * dt;
    }
    // Removing the expired before emitting frees their places under maxParticles in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_ || dt == 0) {
        return;
    }
    const float before = time_;
    time_ += dt;
    if (emissionEnabled) {
        for (const Vector2& b : bursts) {
            // Open at the start and closed at the end, so a burst on a step boundary fires once,
            // and one at time 0 is left to Play.
            if (b.x > before && b.x <= time_) {
                Emit(static_cast<int>(b.y));
            }
        }
        emitDebt_ += static_cast<double>(rateOverTime) * dt;
        // At 10 per second and steps of 0.016 the debt grows by 0.16: six steps emit nothing, the
        // seventh reaches 1.12, emits one and carries 0.12 over.
        const int n = static_cast<int>(std::floor(emitDebt_ + kEmitSlack));
        emitDebt_ -= n;
        Emit(n);
    }
    if (time_ >= duration) {
        if (looping && duration > 0) {
            // With duration 5, a clock of 5.01 wraps to 0.01 and the overshoot is kept. Bursts up
            // to there, time 0 included, go off now, since the next step only looks past 0.01.
            time_ -= duration;
            for (const Vector2& b : bursts) {
                if (b.x <= time_ && emissionEnabled) {
                    Emit(static_cast<int>(b.y));
                }
            }
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::OnEnable() {
    Show();
    if (playOnAwake) {
        Clear();
        // Clearing the flag makes Play run in full, so an enable with playOnAwake starts from an
        // empty system at time 0.
        playing_ = false;
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Hide();
    Clear();
    playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

SortKey ParticleSystem::sortKey() const {
    return {SortingLayer::IndexOf(sortingLayerName), sortingOrder, transform()->position().z,
            drawSequence()};
}

void ParticleSystem::Draw(WorldPainter& painter) {
    if (particles_.empty()) {
        return;
    }
    const Texture* tex = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite.sprite && sprite.sprite->texture) {
        const Sprite& s = *sprite.sprite;
        tex = s.texture.get();
        const float tw = static_cast<float>(tex->width());
        const float th = static_cast<float>(tex->height());
        u0 = static_cast<float>(s.rect.x) / tw;
        u1 = static_cast<float>(s.rect.x + s.rect.w) / tw;
        v0 = static_cast<float>(s.rect.y) / th;
        v1 = static_cast<float>(s.rect.y + s.rect.h) / th;
    } else {
        tex = Dot().get();
    }
    const Matrix4x4& m = transform()->localToWorldMatrix();
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        // Only the centre goes through the matrix, so quads stay upright and keep p.size whatever
        // the object's turn or scale.
        const Vector2 c = simulateInWorldSpace
                              ? p.position
                              : Vector2(m.MultiplyPoint({p.position.x, p.position.y, 0}));
        const float h = p.size / 2;
        const Color col = Color::Lerp(startColor, endColor, p.age / p.lifetime);
        const int base = static_cast<int>(vertices_.size());
        // The corners go round the quad from the upper left, so triangles 0, 1, 2 and 0, 2, 3
        // share the diagonal.
        vertices_.push_back({{c.x - h, c.y + h}, {u0, v0}, col});
        vertices_.push_back({{c.x + h, c.y + h}, {u1, v0}, col});
        vertices_.push_back({{c.x + h, c.y - h}, {u1, v1}, col});
        vertices_.push_back({{c.x - h, c.y - h}, {u0, v1}, col});
        for (int i : {0, 1, 2, 0, 2, 3}) {
            indices_.push_back(base + i);
        }
    }
    painter.DrawMesh(tex, vertices_, indices_);
}

}  // namespace df
