/*
 * Checks a finished sheet and throws ArtError at the first rule it breaks. Check covers the
 * general rules: it walks the frames first, then the tags, whose ranges index those frames. The
 * Require functions add demands about particular animations or frames. They use tag ranges as
 * indices without testing them again, so Check must have passed on the same sheet before they are
 * called.
 */
#include "SheetValidator.h"

#include <set>

#include "ArtError.h"

namespace df::artgen {
namespace {

// Rectangles are half-open, so frames that merely touch do not overlap: one at x 0 with width 10
// and one at x 10 are apart.
bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

}  // namespace

// Never returns, which is why callers may dereference a looked-up pointer right after the null
// test that calls it.
void SheetValidator::Fail(const Sheet& sheet, const std::string& what) {
    throw ArtError("sheet " + Quote(sheet.name) + ": " + what);
}

void SheetValidator::Check(const Sheet& sheet) {
    if (sheet.frames.empty()) {
        Fail(sheet, "has no frames");
    }
    if (sheet.pixelsPerUnit <= 0) {
        Fail(sheet, "pixelsPerUnit must be positive");
    }
    std::set<std::string> names;
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const SheetFrame& f = sheet.frames[i];
        const std::string where = "frame " + Quote(f.name) + ": ";
        if (f.name.empty()) {
            Fail(sheet, "frame " + std::to_string(i) + " has no name");
        }
        if (!names.insert(f.name).second) {
            Fail(sheet, where + "name is used twice");
        }
        const PixelRect& r = f.rect;
        // This has to pass before the crop below, which relies on a rectangle that lies within the
        // atlas.
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > sheet.atlas.Width() ||
            r.y + r.h > sheet.atlas.Height()) {
            Fail(sheet, where + "lies outside the atlas");
        }
        // Comparing the crop with the source image catches a frame that was copied to the wrong
        // place or painted over by another.
        if (r.w != f.image.Width() || r.h != f.image.Height() ||
            sheet.atlas.Crop(r.x, r.y, r.w, r.h) != f.image) {
            Fail(sheet, where + "atlas pixels differ from the drawn frame");
        }
        if (!f.image.HasOpaquePixel()) {
            Fail(sheet, where + "is blank");
        }
        if (f.pivot.x < 0.0f || f.pivot.x > 1.0f || f.pivot.y < 0.0f || f.pivot.y > 1.0f) {
            Fail(sheet, where + "pivot must lie in [0, 1]");
        }
        if (f.durationMs <= 0) {
            Fail(sheet, where + "duration must be positive");
        }
        if (f.slice) {
            const Slice& s = *f.slice;
            // Each inset must be at least one pixel and leave at least one between them: at width
            // 16, insets 7 and 8 pass, 8 and 8 fail.
            if (s.left <= 0 || s.top <= 0 || s.right <= 0 || s.bottom <= 0 ||
                s.left + s.right >= r.w || s.top + s.bottom >= r.h) {
                Fail(sheet, where + "9-slice insets leave no stretchable centre");
            }
        }
        // Looking only at earlier frames tests each pair once.
        for (size_t j = 0; j < i; ++j) {
            if (Overlaps(r, sheet.frames[j].rect)) {
                Fail(sheet, where + "overlaps frame " + Quote(sheet.frames[j].name));
            }
        }
    }

    std::set<std::string> tagNames;
    // Shared by all tags, so a frame claimed by two of them is caught. Frames that no tag claims
    // are allowed, such as single sprites.
    std::vector<bool> tagged(sheet.frames.size(), false);
    for (const SheetTag& tag : sheet.tags) {
        const std::string where = "tag " + Quote(tag.name) + ": ";
        if (!tagNames.insert(tag.name).second) {
            Fail(sheet, where + "name is used twice");
        }
        if (tag.from < 0 || tag.from > tag.to || tag.to >= static_cast<int>(sheet.frames.size())) {
            Fail(sheet, where + "frame range is out of bounds");
        }
        const SheetFrame& first = sheet.frames[static_cast<size_t>(tag.from)];
        for (int i = tag.from; i <= tag.to; ++i) {
            const SheetFrame& f = sheet.frames[static_cast<size_t>(i)];
            if (tagged[static_cast<size_t>(i)]) {
                Fail(sheet, where + "frame " + Quote(f.name) + " is in another tag too");
            }
            tagged[static_cast<size_t>(i)] = true;
            // Numbering restarts at each tag: with from 5, frame 7 must end in 2.
            const std::string expected = tag.name + " " + std::to_string(i - tag.from);
            if (f.name != expected) {
                Fail(sheet,
                     where + "frame " + Quote(f.name) + " should be named " + Quote(expected));
            }
            // Comparing with the first frame is enough to give the whole tag one size;
            // RequireSameSize depends on this.
            if (f.rect.w != first.rect.w || f.rect.h != first.rect.h) {
                Fail(sheet, where + "frame " + Quote(f.name) + " differs in size from the first");
            }
        }
    }
}

void SheetValidator::RequireAnimation(const Sheet& sheet, const std::string& tag, int frameCount) {
    const SheetTag* t = sheet.FindTag(tag);
    if (!t) {
        Fail(sheet, "animation " + Quote(tag) + " is missing");
    }
    // The range is inclusive, so from 5 to 7 is three frames.
    const int count = t->to - t->from + 1;
    if (count != frameCount) {
        Fail(sheet, "animation " + Quote(tag) + " has " + std::to_string(count) +
                        " frames, expected " + std::to_string(frameCount));
    }
}

void SheetValidator::RequireGrounded(const Sheet& sheet, const std::string& tag) {
    const SheetTag* t = sheet.FindTag(tag);
    if (!t) {
        Fail(sheet, "animation " + Quote(tag) + " is missing");
    }
    for (int i = t->from; i <= t->to; ++i) {
        const SheetFrame& f = sheet.frames[static_cast<size_t>(i)];
        const int w = f.image.Width();
        const int bottom = f.image.Height() - 1;
        bool standing = false;
        // Scans the middle half of the bottom row: at width 32, columns 8 to 23. One opaque pixel
        // there is enough. Below width 4 the quarter rounds to zero and the whole row counts.
        for (int x = w / 4; x < w - w / 4; ++x) {
            standing = standing || f.image.IsOpaque(x, bottom);
        }
        if (!standing) {
            Fail(sheet, "frame " + Quote(f.name) +
                            ": feet must touch the bottom row near the centre (pivot 0.5, 0)");
        }
    }
}

void SheetValidator::RequireSameSize(const Sheet& sheet, const std::string& tagA,
                                     const std::string& tagB) {
    const SheetTag* a = sheet.FindTag(tagA);
    const SheetTag* b = sheet.FindTag(tagB);
    if (!a || !b) {
        // When both are missing, the message names tagA.
        Fail(sheet, "animation " + Quote(a ? tagB : tagA) + " is missing");
    }
    // One frame from each tag will do, because Check has already made sizes equal within a tag.
    const PixelRect& ra = sheet.frames[static_cast<size_t>(a->from)].rect;
    const PixelRect& rb = sheet.frames[static_cast<size_t>(b->from)].rect;
    if (ra.w != rb.w || ra.h != rb.h) {
        Fail(sheet,
             "animations " + Quote(tagA) + " and " + Quote(tagB) + " must share one frame size");
    }
}

void SheetValidator::RequireFrame(const Sheet& sheet, const std::string& name, int w, int h) {
    const SheetFrame* f = sheet.FindFrame(name);
    if (!f) {
        Fail(sheet, "frame " + Quote(name) + " is missing");
    }
    // The atlas rectangle stands for the image size here, as Check requires the two to match.
    if (f->rect.w != w || f->rect.h != h) {
        Fail(sheet,
             "frame " + Quote(name) + " must be " + std::to_string(w) + "x" + std::to_string(h));
    }
}

}  // namespace df::artgen
