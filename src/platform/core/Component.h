#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace df {

class ClassInfo;
class Collider2D;
class Collision2D;
class GameObject;
class Transform;

// A behaviour attached to a scene object. The engine calls the virtual steps below; each
// class says which of them it uses by overriding them.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const ClassInfo& classInfo() const { return *classInfo_; }
    const ClassInfo* classInfoOrNull() const { return classInfo_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}        // created: once, when its object is first active
    virtual void OnEnable() {}     // becomes active (object activated or component enabled)
    virtual void Start() {}        // first activated: once, deferred, before the first Update
    virtual void FixedUpdate() {}  // every physics step
    virtual void Update() {}       // every frame
    virtual void LateUpdate() {}   // every frame, after every Update
    virtual void OnDisable() {}    // becomes inactive
    virtual void OnDestroy() {}    // destroyed (only if it was created)

    // Contacts, delivered to every component of the collider's object, disabled ones too.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

    // Routines owned by this component: stopped when its object is deactivated or destroyed,
    // not when the component is disabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls of this component's named operations, in scaled time. They keep firing
    // while the object is inactive and die with the component.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float rate);
    // A delayed closure, cancellable under its name.
    void Invoke(const std::string& name, std::function<void()> call, float delay);
    // The typed forms for C++ callers: the compiler checks the call; `name` labels it for
    // CancelInvoke and IsInvoking.
    template <class C>
    void Invoke(const std::string& name, void (C::*method)(), float delay) {
        InvokeRepeating(name, method, delay, 0);
    }
    template <class C>
    void InvokeRepeating(const std::string& name, void (C::*method)(), float delay, float rate) {
        static_assert(std::is_base_of_v<Component, C>, "a delayed call runs on a component");
        C* self = static_cast<C*>(this);
        AddDelayedClosure(
            name, [self, method] { (self->*method)(); }, delay, rate);
    }
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Named messages to every component of this object.
    void SendMessage(const std::string& operation, const Value& arg = {}) const;

    // Calls one of this component's named operations; false when the class has none by that
    // name.
    bool CallOperation(const std::string& operation, const Value& arg = {});

  private:
    void AddDelayedClosure(const std::string& name, std::function<void()> call, float delay,
                           float rate);

    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    friend struct TemplateAccess;

    GameObject* gameObject_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;  // Destroy() was called on it
    bool removed_ = false;     // being released: every engine list skips it
    bool startQueued_ = false;
    long sequence_ = 0;  // creation order, for stable step order
};

}  // namespace df
