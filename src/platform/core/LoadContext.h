#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace df {

class Object;

// Where a value being read came from, and how references in it resolve. Errors are
// collected as "file: place: problem" lines.
struct LoadContext {
    std::string file;
    std::string place;  // e.g. object "Hero" (id 3): Player.moveSpeed
    std::vector<std::string>* errors = nullptr;
    // Resolves "#id", "path#id" or "path" to an object or component; nullptr with `error`
    // set when it does not resolve.
    std::function<Object*(const std::string& ref, std::string& error)> resolve;

    void Error(const std::string& problem) const {
        if (errors) {
            errors->push_back(file + ": " + place + ": " + problem);
        }
    }
};

// Old → new objects while cloning, so references inside the copy point into the copy.
using CloneMap = std::unordered_map<const Object*, Object*>;

}  // namespace df
