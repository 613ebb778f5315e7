/*
 * Describes component classes at run time from their C++ types. The first Of<T>() runs Register,
 * which picks the name, has Insert make the entry, records how to create a T and which steps it
 * overrides, and then hands a Reflector to T::Reflect to add fields and operations. Naming a base
 * there registers that base first. The closures stored in the entry cast a Component back to T
 * unchecked, so they must be given components of that class or one derived from it.
 */
#pragma once

#include <cxxabi.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"

namespace df {

class Collider2D;
class Collision2D;
class Component;

// Builds a ClassInfo inside a class's `static void Reflect(Reflector<T>& r)`.
template <class T>
class Reflector {
  public:
    explicit Reflector(ClassInfo& info) : info_(info) {}

    template <class B>
    Reflector& Base();

    template <class V>
    Reflector& Field(const std::string& name, V T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const nlohmann::json& j, const LoadContext& ctx) {
            return FieldTraits<V>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        f.copy = [member](const Component& from, Component& to, const CloneMap& map) {
            FieldTraits<V>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member,
                                 map);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    Reflector& Operation(const std::string& name, void (T::*fn)()) {
        // The argument is dropped, so a message with a value still reaches a method without
        // parameters.
        return Op(name, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); });
    }
    Reflector& Operation(const std::string& name, void (T::*fn)(bool)) {
        return Op(name,
                  [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(AsBool(v)); });
    }
    Reflector& Operation(const std::string& name, void (T::*fn)(int)) {
        return Op(name, [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(AsInt(v)); });
    }
    Reflector& Operation(const std::string& name, void (T::*fn)(float)) {
        return Op(name,
                  [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(AsFloat(v)); });
    }
    Reflector& Operation(const std::string& name, void (T::*fn)(const std::string&)) {
        // The converted string is a temporary that lives until the method returns; a method that
        // keeps it must copy it.
        return Op(name,
                  [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(AsString(v)); });
    }
    Reflector& Operation(const std::string& name, void (T::*fn)(std::string)) {
        return Op(name,
                  [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(AsString(v)); });
    }

    // Late steps of this class run after those of classes with a lower number.
    Reflector& LateUpdatePriority(int priority) {
        info_.lateUpdatePriority = priority;
        return *this;
    }

    static bool AsBool(const Value& v);
    static int AsInt(const Value& v);
    static float AsFloat(const Value& v);
    static std::string AsString(const Value& v);

  private:
    Reflector& Op(const std::string& name, std::function<void(Component&, const Value&)> call) {
        // A repeated name replaces the earlier operation, while Field appends without such a
        // check.
        info_.operations[name] = OperationInfo{name, std::move(call)};
        return *this;
    }
    ClassInfo& info_;
};

namespace registry_detail {
// Declared ahead of the definitions below, which name them directly, and kept outside the template
// so each conversion exists once, not once per T.
bool ValueAsBool(const Value& v);
int ValueAsInt(const Value& v);
float ValueAsFloat(const Value& v);
std::string ValueAsString(const Value& v);
std::string Demangle(const char* name);
}  // namespace registry_detail

template <class T>
bool Reflector<T>::AsBool(const Value& v) {
    return registry_detail::ValueAsBool(v);
}
template <class T>
int Reflector<T>::AsInt(const Value& v) {
    return registry_detail::ValueAsInt(v);
}
template <class T>
float Reflector<T>::AsFloat(const Value& v) {
    return registry_detail::ValueAsFloat(v);
}
template <class T>
std::string Reflector<T>::AsString(const Value& v) {
    return registry_detail::ValueAsString(v);
}

// Every component class, by name (for scene files) and by type.
class ClassRegistry {
  public:
    // The ClassInfo of T, registered on first use: the name is T::kClassName when it has one,
    // otherwise its C++ name without namespaces; fields and operations come from T::Reflect.
    template <class T>
    static const ClassInfo& Of() {
        // The static runs Register once per T. T::Reflect must not ask for Of<T>() itself, as the
        // static is still being set up then.
        static const ClassInfo& info = Register<T>();
        return info;
    }
    static const ClassInfo* Find(const std::string& name);
    static const std::map<std::string, std::unique_ptr<ClassInfo>>& All();
    template <class T>
    static bool Ensure() {
        // The name test merely yields a bool for the static in DF_REGISTER_COMPONENT; calling Of
        // is what registers.
        return !Of<T>().name.empty();
    }

  private:
    static ClassInfo& Insert(const std::string& name);

    template <class T>
    static ClassInfo& Register();
};

template <class T>
template <class B>
Reflector<T>& Reflector<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    // Of registers B if needed, so classes may start up in any order.
    info_.base = &ClassRegistry::Of<B>();
    return *this;
}

template <class T>
ClassInfo& ClassRegistry::Register() {
    std::string name;
    if constexpr (requires { T::kClassName; }) {
        name = T::kClassName;
    } else {
        name = registry_detail::Demangle(typeid(T).name());
        // For df::Door the last "::" is at 2, so the text from 4 on, Door, is kept.
        const size_t colon = name.rfind("::");
        if (colon != std::string::npos) {
            name = name.substr(colon + 2);
        }
    }
    ClassInfo& info = Insert(name);
    // Otherwise create stays empty, and the engine's cloning skips components of such a class.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    // A step counts as used when the class or a base below Component declares it.
    info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    // A pointer to an inherited member has the type of the class that declares it, so an equal
    // type means no class below Component declares the step.
    info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    using TriggerCall = void (Component::*)(Collider2D*);
    info.hasTriggerEnter = !std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerCall>;
    info.hasTriggerStay = !std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerCall>;
    info.hasTriggerExit = !std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerCall>;
    info.hasCollisionEnter =
        !std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(const Collision2D&)>;
    if constexpr (requires(Reflector<T> & r) { T::Reflect(r); }) {
        Reflector<T> r(info);
        T::Reflect(r);
    }
    // 0 counts as not set: with a base at 10, a class at 0 gets 10 and one at 5 keeps 5. This must
    // follow Reflect, which sets both the base and the priority.
    if (info.base && info.lateUpdatePriority == 0) {
        info.lateUpdatePriority = info.base->lateUpdatePriority;
    }
    return info;
}

}  // namespace df

// Registers a component class at start-up so scene files can name it.
#define DF_REGISTER_COMPONENT(T) \
    static const bool df_registered_##T [[maybe_unused]] = ::df::ClassRegistry::Ensure<T>()
