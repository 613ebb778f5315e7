#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Ramp.h"
#include "Vec2.h"

namespace df::artgen {

// The three playable heroes. They share one body and one set of poses; each has its own
// colours and headgear so they read apart by silhouette as well as by colour.
class HeroPainter {
  public:
    static constexpr int kSize = 32;

    enum class Headgear { Headband, Hood, Hat };
    struct Style {
        std::string name;
        Headgear headgear;
        Ramp suit;
        Ramp accent;  // headband, scarf or cape
        Ramp trim;    // belt and hat
    };

    struct Animation {
        std::string name;
        std::vector<Canvas> frames;
        std::vector<int> durationsMs;
        bool grounded;  // every frame stands on the bottom row
    };

    static std::vector<Style> Heroes();

    explicit HeroPainter(Style style) : style_(std::move(style)) {}

    // Frames face right with the feet at the bottom centre.
    std::vector<Animation> Animations() const;

  private:
    enum class Eyes { Open, Closed, Squint, Crossed, Happy };

    // Every position is in frame pixels for the standing body, moved by `body`.
    struct Pose {
        Vec2 body{0, 0};
        float headDy = 0;
        Vec2 backFoot{13.5f, 28.5f};
        Vec2 frontFoot{18.5f, 28.5f};
        Vec2 backHand{13.0f, 23.0f};
        Vec2 frontHand{19.5f, 23.5f};
        Vec2 trail{-6, 2};  // where the ribbon, scarf or cape streams to
        Eyes eyes = Eyes::Open;
        bool feetFixed = true;  // feet stay put when the body bobs
        bool holdingDart = false;
    };

    Canvas Draw(const Pose& pose) const;
    Canvas Ball(int turn) const;
    void Trail(Canvas& c, const Pose& pose, Vec2 head, Vec2 torso) const;
    void Head(Canvas& c, const Pose& pose, Vec2 head) const;
    static void DropToFloor(Canvas& c);

    Style style_;
};

}  // namespace df::artgen
