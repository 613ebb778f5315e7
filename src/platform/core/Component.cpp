/*
 * Lets a component act on its object and on the running engine. Routines, delayed calls and enable
 * changes go to Engine::Current() with the component as owner, so the engine can find and stop
 * them later. Named operations are looked up in the class description.
 */
#include "platform/core/Component.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace df {

Component::~Component() {
    // Current() dereferences the global engine pointer, so a component deleted when no engine
    // exists must ask first.
    if (Engine::HasCurrent()) {
        Engine::Current().StopAllRoutines(this);
    }
}

Transform* Component::transform() const {
    return &gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the engine is told, so OnEnable and OnDisable see the new state.
    enabled_ = enabled;
    if (gameObject_ && !gameObject_->isTemplate()) {
        Engine::Current().OnComponentEnabled(this, enabled);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    Engine::Current().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().StopAllRoutines(this);
}

void Component::Invoke(const std::string& operation, float delay) {
    // A rate of 0 makes the engine drop the call after one run.
    InvokeRepeating(operation, delay, 0);
}

void Component::InvokeRepeating(const std::string& operation, float delay, float rate) {
    // A wrong name is reported now, not when the delay ends.
    if (!classInfo_->FindOperation(operation)) {
        Log::Warning("delayed call " + operation + " on \"" + name() + "\": " + classInfo_->name +
                     " has no such operation");
        return;
    }
    // The closure looks the operation up again when it fires, and holds a bare this; the engine
    // checks the owner's lifeline before running it.
    Engine::Current().AddDelayedCall(
        this, operation, [this, operation] { CallOperation(operation); }, delay, rate);
}

void Component::Invoke(const std::string& name, std::function<void()> call, float delay) {
    AddDelayedClosure(name, std::move(call), delay, 0);
}

void Component::AddDelayedClosure(const std::string& name, std::function<void()> call, float delay,
                                  float rate) {
    Engine::Current().AddDelayedCall(this, name, std::move(call), delay, rate);
}

void Component::CancelInvoke() {
    // A null name matches every call of this component.
    Engine::Current().CancelDelayedCalls(this, nullptr);
}

void Component::CancelInvoke(const std::string& name) {
    Engine::Current().CancelDelayedCalls(this, &name);
}

bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().HasDelayedCall(this, name);
}

void Component::SendMessage(const std::string& operation, const Value& arg) const {
    gameObject_->SendMessage(operation, arg);
}

bool Component::CallOperation(const std::string& operation, const Value& arg) {
    const OperationInfo* op = classInfo_->FindOperation(operation);
    if (!op) {
        return false;
    }
    op->call(*this, arg);
    return true;
}

}  // namespace df
