#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace df {

// A weak handle to a scene object, a component or an interface of one. It reads as empty
// once its target is destroyed, so `if (ref)` is always safe.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}             // NOLINT: implicit on purpose
    Ref(T* target) { Reset(target); }  // NOLINT: implicit on purpose
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT: implicit on purpose
        Reset(other.get());
    }

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    // The target as an Object, readable where T is only declared; null once it is gone.
    Object* object() const { return life_ ? life_->object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: implicit on purpose

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_.reset();
        if (target) {
            const Object* obj = AsObject(target);
            if (obj) {
                life_ = obj->lifeline();
            } else {
                ptr_ = nullptr;
            }
        }
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(AsObjectOrNull(get())) ==
               static_cast<const void*>(Ref<U>::AsObjectOrNull(o.get()));
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    static const Object* AsObjectOrNull(const T* p) { return p ? AsObject(p) : nullptr; }

  private:
    // Interfaces are not Objects themselves; the component implementing them is.
    static const Object* AsObject(const T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(p);
        } else {
            return dynamic_cast<const Object*>(p);
        }
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Lifeline> life_;
};

}  // namespace df
