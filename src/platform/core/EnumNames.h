#pragma once

#include <string>
#include <vector>

namespace df {

// Names of an enumeration's values, for scene files. Declare with DF_ENUM_NAMES(E, A, B, C)
// at global scope after the enum; the values must run 0, 1, 2, ... in that order.
template <class E>
struct EnumNames;

std::vector<std::string> SplitEnumNames(const char* list);

}  // namespace df

#define DF_ENUM_NAMES(E, ...)                                                               \
    template <>                                                                             \
    struct df::EnumNames<E> {                                                               \
        static const std::vector<std::string>& Get() {                                      \
            static const std::vector<std::string> names = df::SplitEnumNames(#__VA_ARGS__); \
            return names;                                                                   \
        }                                                                                   \
    }
