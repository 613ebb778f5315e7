/*
 * Collects drawn frames and lays them out on one atlas in insertion order. The Add calls append to
 * a shared frame list, and animations record their tags as index ranges into it, so frames must
 * not be reordered. Build works on a copy of that list, which leaves the builder unchanged and
 * able to take more frames and build again.
 */
#include "SheetBuilder.h"

#include <algorithm>
#include <utility>

#include "ArtError.h"

namespace df::artgen {

SheetBuilder::SheetBuilder(std::string name, int atlasWidth, int padding)
    : name_(std::move(name)), atlasWidth_(atlasWidth), padding_(padding) {}

void SheetBuilder::Add(const std::string& name, Canvas image, Pivot pivot,
                       std::optional<Slice> slice) {
    SheetFrame frame;
    frame.name = name;
    frame.image = std::move(image);
    frame.pivot = pivot;
    frame.slice = slice;
    frames_.push_back(std::move(frame));
}

void SheetBuilder::AddAnimation(const std::string& tag, const std::vector<Canvas>& frames,
                                Pivot pivot, int durationMs) {
    AddAnimation(tag, frames, pivot, std::vector<int>(frames.size(), durationMs));
}

void SheetBuilder::AddAnimation(const std::string& tag, const std::vector<Canvas>& frames,
                                Pivot pivot, const std::vector<int>& durationsMs) {
    // Checked before anything is appended, so a rejected animation leaves the builder as it was.
    if (frames.empty() || durationsMs.size() != frames.size()) {
        throw ArtError("sheet '" + name_ + "': animation '" + tag +
                       "' needs one duration per frame and at least one frame");
    }
    const int first = static_cast<int>(frames_.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        Add(tag + " " + std::to_string(i), frames[i], pivot);
        frames_.back().durationMs = durationsMs[i];
    }
    // Both ends are inclusive: three frames added after five give from 5, to 7.
    tags_.push_back(SheetTag{tag, first, static_cast<int>(frames_.size()) - 1});
}

Sheet SheetBuilder::Build() const {
    Sheet sheet;
    sheet.name = name_;
    sheet.pixelsPerUnit = pixelsPerUnit_;
    sheet.frames = frames_;
    sheet.tags = tags_;

    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (SheetFrame& f : sheet.frames) {
        const int w = f.image.Width();
        const int h = f.image.Height();
        if (w > atlasWidth_) {
            throw ArtError("sheet '" + name_ + "': frame '" + f.name + "' is " + std::to_string(w) +
                           " px wide, wider than the atlas (" + std::to_string(atlasWidth_) +
                           " px)");
        }
        // The gap after a row's last frame may overhang the atlas. With width 64, padding 2 and
        // 20-pixel frames, x runs 0, 22, 44; the third ends exactly at 64 and fits, the fourth
        // wraps.
        if (x > 0 && x + w > atlasWidth_) {
            x = 0;
            y += rowHeight + padding_;
            rowHeight = 0;
        }
        f.rect = PixelRect{x, y, w, h};
        x += w + padding_;
        rowHeight = std::max(rowHeight, h);
    }
    // The height is known only after the last row is placed, so pixels are copied in a second
    // pass.
    sheet.atlas = Canvas(atlasWidth_, y + rowHeight);
    for (const SheetFrame& f : sheet.frames) {
        sheet.atlas.Copy(f.image, f.rect.x, f.rect.y);
    }
    return sheet;
}

}  // namespace df::artgen
