/*
 * Looks up frames and tags by exact name with a linear scan, returning a pointer into the sheet's
 * own vectors, or null when nothing matches.
 */
#include "Sheet.h"

namespace df::artgen {

const SheetFrame* Sheet::FindFrame(const std::string& frameName) const {
    for (const SheetFrame& f : frames) {
        if (f.name == frameName) {
            return &f;
        }
    }
    return nullptr;
}

const SheetTag* Sheet::FindTag(const std::string& tagName) const {
    for (const SheetTag& t : tags) {
        if (t.name == tagName) {
            return &t;
        }
    }
    return nullptr;
}

}  // namespace df::artgen
