#pragma once

#include <stdexcept>
#include <string>

namespace df::artgen {

// Raised when a sheet fails its self-check or cannot be written; main prints it and fails.
class ArtError : public std::runtime_error {
  public:
    explicit ArtError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace df::artgen
