#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace df {

// Actions bound to one input each: a key name or a pad control. Binding an input another
// action holds hands that action the first one's old input, so no action is ever left without
// one and none shares it.
class ActionBindings {
  public:
    explicit ActionBindings(std::vector<std::string> defaults);

    size_t size() const { return current_.size(); }
    const std::string& Get(size_t action) const { return current_.at(action); }
    const std::vector<std::string>& all() const { return current_; }
    const std::vector<std::string>& defaults() const { return defaults_; }

    // The action that was given `action`'s old input in a swap, if any. An empty input (an
    // action left unbound by its defaults) never counts as held by another action.
    std::optional<size_t> Bind(size_t action, const std::string& input);
    void Reset() { current_ = defaults_; }

  private:
    std::vector<std::string> defaults_;
    std::vector<std::string> current_;
};

}  // namespace df
