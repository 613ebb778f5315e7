#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

namespace df {

// dynamic_cast for component lookups, with its answers remembered per component class: a
// failed cast walks the whole class tree comparing type names, and lookups such as "is the
// other collider the hero" run for every trigger pair every frame. Where a T lies inside a
// complete object is fixed by the object's own type, so one answer holds for every component
// of that type; the memo is keyed by the exact type, so a class info shared by two types only
// misses.
class ComponentCast {
  public:
    template <class T>
    static T* To(Component* c) {
        if (!c) {
            return nullptr;
        }
        const ClassInfo* info = c->classInfoOrNull();
        const std::type_info& type = typeid(*c);
        if (!info || (info->castType && info->castType != &type)) {
            return dynamic_cast<T*>(c);
        }
        static const size_t slot = NewSlot();
        std::vector<std::ptrdiff_t>& memo = info->castOffsets;
        if (slot >= memo.size()) {
            memo.resize(slot + 1, kUnknown);
        }
        std::ptrdiff_t& offset = memo[slot];
        if (offset == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            info->castType = &type;
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
            return t;
        }
        if (offset == kNotA) {
            return nullptr;
        }
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }

  private:
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN + 1;
    static size_t NewSlot();
};

}  // namespace df
