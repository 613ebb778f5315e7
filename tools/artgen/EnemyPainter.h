#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// The enemies: the small ones (32x32) and the boss (96x96), each with idle, walk, hurt and
// dead animations (the armed grunts and the boss also an attack); all face right like the
// heroes.
class EnemyPainter {
  public:
    static constexpr int kSmall = 32;
    static constexpr int kBoss = 96;

    void Paint(SheetBuilder& sheet) const;
    // The enemy names and the animations each one has.
    static std::vector<std::string> Names();
    static std::vector<std::string> AnimationsOf(const std::string& enemy);

  private:
    enum class Mood { Calm, Angry, Hurt, Dead };
    // The armed grunts: one body plan, each with its own colour and what it carries.
    enum class Grunt { Shooter, Thrower, Bomber, Caller };

    Canvas Walker(float bob, float step, Mood mood, float squash) const;
    Canvas Flyer(float flap, float bob, Mood mood, bool upsideDown) const;
    Canvas Snail(float stretch, Mood mood, bool hidden, bool flipped) const;
    Canvas Slime(float squash, float lift, Mood mood) const;
    Canvas ArmedGrunt(Grunt kind, float bob, float step, Mood mood, float squash,
                      float action) const;
    void PaintGrunt(SheetBuilder& sheet, const std::string& name, Grunt kind) const;
    Canvas Boss(float bob, float step, float armRaise, Mood mood, float crumble) const;
};

}  // namespace df::artgen
