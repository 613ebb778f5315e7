#pragma once

#include <string>
#include <vector>

namespace df {

class WorldPainter;

// Where a drawable goes in the frame: sorting layer, then order in layer, then depth (world z,
// larger is farther and drawn first), then creation order.
struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0;
    long sequence = 0;

    bool operator<(const SortKey& o) const {
        if (layer != o.layer) {
            return layer < o.layer;
        }
        if (order != o.order) {
            return order < o.order;
        }
        if (depth != o.depth) {
            return depth > o.depth;
        }
        return sequence < o.sequence;
    }
};

// Anything the world pass draws. A renderer component joins the frame's list while it is
// active and enabled (Show in OnEnable, Hide in OnDisable), so the render system never walks
// the scene.
class Drawable {
  public:
    Drawable();
    virtual ~Drawable();
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    virtual SortKey sortKey() const = 0;
    virtual void Draw(WorldPainter& painter) = 0;

    // Creation order, the last tie-break of the sort.
    long drawSequence() const { return sequence_; }
    bool shown() const { return index_ >= 0; }

    // Every shown drawable, in no particular order.
    static const std::vector<Drawable*>& Shown();

  protected:
    void Show();
    void Hide();

  private:
    long sequence_;
    long index_ = -1;  // place in the shown list
};

}  // namespace df
