#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"

namespace df {

// --overview: one picture of the whole level at a reduced scale, for whoever builds levels.
// It shows every tile and every sprite the world shows (backdrops that follow the camera
// aside), frames the start, the checkpoints, the scrolls and the finish, and draws the hero's
// path through a replay as a line.
class LevelOverview {
  public:
    static constexpr float kPixelsPerUnit = 16;
    // A longer level is drawn smaller, so the picture stays one a viewer can open.
    static constexpr int kMaxSide = 16384;

    // The frames around the pieces one looks for, and the replay's line.
    static constexpr Color kStartColor{0.2f, 0.6f, 1.0f};
    static constexpr Color kCheckpointColor{0.2f, 1.0f, 0.3f};
    static constexpr Color kScrollColor{0.8f, 0.4f, 1.0f};
    static constexpr Color kFinishColor{1.0f, 0.85f, 0.1f};
    static constexpr Color kPathColor{0.95f, 0.15f, 0.1f};

    LevelOverview();
    ~LevelOverview();
    LevelOverview(const LevelOverview&) = delete;
    LevelOverview& operator=(const LevelOverview&) = delete;

    // Draws the world as it is now; false, with `error`, when there is nothing to draw.
    bool Capture(std::string& error);
    // Where the hero was in one frame of the replay, in world units.
    void AddPathPoint(Vector2 world);
    // Adds the path and writes the PNG. `summary` says where the world lies in the picture:
    // "<file>: W x H pixels, S pixels per unit, world x from X0 to X1, y from Y0 to Y1".
    bool Write(const std::string& file, std::string& summary, std::string& error);

    // The world rectangle the picture covers (minimum corner and size) and its scale.
    const Rect& world() const { return world_; }
    float pixelsPerUnit() const { return scale_; }

  private:
    struct Picture;

    Vector2 ToPixel(Vector2 world) const;

    std::unique_ptr<Picture> picture_;
    Rect world_;
    float scale_ = kPixelsPerUnit;
    std::vector<Vector2> path_;
};

}  // namespace df
