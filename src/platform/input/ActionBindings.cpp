/*
 * Keeps one input per action, indexed by action and copied from the defaults, and settles
 * conflicts by swapping.
 */
#include "platform/input/ActionBindings.h"

#include <utility>

namespace df {

ActionBindings::ActionBindings(std::vector<std::string> defaults)
    : defaults_(std::move(defaults)), current_(defaults_) {}

std::optional<size_t> ActionBindings::Bind(size_t action, const std::string& input) {
    if (action >= current_.size()) {
        return std::nullopt;
    }
    std::optional<size_t> swapped;
    if (!input.empty()) {
        for (size_t i = 0; i < current_.size(); ++i) {
            if (i != action && current_[i] == input) {
                // Must run before current_[action] is overwritten: with inputs x, y, binding y to
                // action 0 gives y, x and returns 1.
                current_[i] = current_[action];
                swapped = i;
            }
        }
    }
    current_[action] = input;
    return swapped;
}

}  // namespace df
