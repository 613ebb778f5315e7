#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// The standalone grounded enemies (one helmeted body plan, each with its weapon; they face
// right) and the simple patrolling family (beetle, hedgehog, bird, shell snail; they face
// left, the way they start walking). 32x32 each.
class PatrolEnemyPainter {
  public:
    static constexpr int kSize = 32;

    void Paint(SheetBuilder& sheet) const;
    static std::vector<std::string> Names();
    static std::vector<std::string> AnimationsOf(const std::string& enemy);

  private:
    enum class Weapon { Club, Musket, Bomb, Mortar, Staff };
    enum class Mood { Calm, Angry, Hurt, Dead };

    Canvas Soldier(Weapon weapon, float bob, float step, Mood mood, float squash,
                   float action) const;
    void PaintSoldier(SheetBuilder& sheet, const std::string& name, Weapon weapon) const;
    Canvas Beetle(float step, Mood mood, float spit, float squash) const;
    Canvas Hedgehog(float step, Mood mood, float squash) const;
    Canvas Bird(float flap, float tilt, Mood mood) const;
    Canvas ShellSnail(float stretch, Mood mood, bool hidden, float wobble) const;
};

}  // namespace df::artgen
