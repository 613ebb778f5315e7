#pragma once

#include <string>
#include <variant>

namespace df {

// The argument of a named operation: none, or one bool, int, float or string.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace df
