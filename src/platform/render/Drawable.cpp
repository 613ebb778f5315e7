/*
 * Keeps the shared, unordered list of shown drawables, where each entry's index_ holds its own
 * position so that Hide needs no search.
 */
#include "platform/render/Drawable.h"

namespace df {
namespace {
long g_sequence = 0;

std::vector<Drawable*>& ShownList() {
    static std::vector<Drawable*> list;
    return list;
}
}  // namespace

Drawable::Drawable() : sequence_(++g_sequence) {}

Drawable::~Drawable() {
    Hide();
}

const std::vector<Drawable*>& Drawable::Shown() {
    return ShownList();
}

void Drawable::Show() {
    if (index_ >= 0) {
        return;
    }
    auto& list = ShownList();
    index_ = static_cast<long>(list.size());
    list.push_back(this);
}

void Drawable::Hide() {
    if (index_ < 0) {
        return;
    }
    auto& list = ShownList();
    // Swap-remove keeps hiding O(1); the frame sorts anyway.
    Drawable* last = list.back();
    list[static_cast<size_t>(index_)] = last;
    // When this is itself the last entry, the line writes its own index back, so the reset to -1
    // has to come after.
    last->index_ = index_;
    list.pop_back();
    index_ = -1;
}

}  // namespace df
