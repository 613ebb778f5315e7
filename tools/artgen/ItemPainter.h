#pragma once

#include "Canvas.h"
#include "SheetBuilder.h"

namespace df::artgen {

// Pickups and level objects: the dart, coins and power-ups, flags, chest, blocks, gate,
// switch, spring and teleport pad.
class ItemPainter {
  public:
    static constexpr int kPickup = 16;
    static constexpr int kBlock = 32;

    void Paint(SheetBuilder& sheet) const;

  private:
    Canvas Dart() const;
    Canvas Coin(int frame) const;
    Canvas Heart() const;
    Canvas DartPack() const;
    Canvas Key() const;
    Canvas Star(int frame) const;
    Canvas Scroll() const;
    Canvas Magnet() const;
    Canvas SpeedBoot() const;
    Canvas Life() const;
    Canvas Checkpoint(bool raised) const;
    Canvas FinishFlag() const;
    Canvas Chest(bool open) const;
    Canvas BrickBlock() const;
    Canvas BonusBlock(bool used) const;
    Canvas HiddenBlock() const;
    Canvas BreakableBlock() const;
    Canvas DartTarget() const;
    Canvas Gate(bool open) const;
    Canvas Switch(bool down) const;
    Canvas Spring(bool extended) const;
    Canvas TeleportPad(int frame) const;
};

}  // namespace df::artgen
