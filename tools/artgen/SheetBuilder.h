#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Sheet.h"

namespace df::artgen {

// Collects frames in order and packs them into rows of a fixed-width atlas. Packing keeps
// the order, so an animation's frames sit side by side and grids of equal tiles stay grids.
class SheetBuilder {
  public:
    SheetBuilder(std::string name, int atlasWidth, int padding);

    void SetPixelsPerUnit(int ppu) { pixelsPerUnit_ = ppu; }
    void Add(const std::string& name, Canvas image, Pivot pivot,
             std::optional<Slice> slice = std::nullopt);
    // Frames are named "<tag> <index>" and tagged as one forward animation.
    void AddAnimation(const std::string& tag, const std::vector<Canvas>& frames, Pivot pivot,
                      int durationMs);
    void AddAnimation(const std::string& tag, const std::vector<Canvas>& frames, Pivot pivot,
                      const std::vector<int>& durationsMs);

    Sheet Build() const;

  private:
    std::string name_;
    int atlasWidth_;
    int padding_;
    int pixelsPerUnit_ = 32;
    std::vector<SheetFrame> frames_;
    std::vector<SheetTag> tags_;
};

}  // namespace df::artgen
