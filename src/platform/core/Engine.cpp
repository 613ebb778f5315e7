/*
 * Runs the frame loop and owns the scene objects. Step advances the clocks, then runs starts,
 * fixed steps, updates, routines, delayed calls, late updates, rendering and destroys in a set
 * order. Components enter the step lists through OnComponentAdded and are skipped there once
 * removed_ is set; Compact takes them out, which has to happen before their memory is freed,
 * because the lists hold bare pointers. Destroy only queues or times a removal, whereas
 * DestroyImmediate and DestroySceneObjects run the callbacks and free the objects at once. Cloning
 * builds the whole copy before it activates anything.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/ClassInfo.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace df {
namespace {
Engine* g_current = nullptr;
// Destroys that cascade (an OnDestroy destroying another object) settle within this many
// rounds; more means a loop.
constexpr int kMaxDestroyRounds = 64;
}  // namespace

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {
    g_current = this;
}

Engine::~Engine() {
    // Tear down the world with every callback, as a quit would; systems go after the objects
    // that use them.
    std::vector<GameObject*> roots = roots_;
    // Persistent roots lose their mark, since DestroySceneObjects would otherwise leave them
    // alive.
    for (GameObject* r : roots) {
        if (!r->released_) {
            r->persistent_ = false;
        }
    }
    DestroySceneObjects();
    while (!systems_.empty()) {
        // Out of the list (and of the lookup cache) before it goes, as a system's teardown may
        // look the others up.
        std::unique_ptr<EngineSystem> last = std::move(systems_.back());
        systems_.pop_back();
        systemCache_.clear();
        last.reset();
    }
    // An engine created later may have taken over the pointer.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine& Engine::Current() {
    return *g_current;
}
bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
    systemCache_.clear();
}

size_t Engine::NextSystemSlot() {
    static size_t next = 0;
    return next++;
}

double Engine::realtimeSinceStartup() const {
    return realClock_ ? realClock_() : unscaledTime_;
}

void Engine::Step() {
    ++frame_;
    // At a time scale of 0, deltaTime_ is 0 and time_ stands still, while unscaledTime_ goes on,
    // so waits in real seconds still end during a pause.
    deltaTime_ = kFrameTime * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += kFrameTime;

    for (auto& s : systems_) {
        s->OnFrameStart();
    }
    RunPendingStarts();
    RunFixedSteps();
    RunUpdates();
    RunRoutines(false);
    RunDelayedCalls();
    RunLateUpdates();
    for (auto& s : systems_) {
        s->OnRender();
    }
    // Routines waiting for the end of the frame run after rendering but before queued destroys, so
    // objects passed to Destroy this frame still exist for them.
    RunRoutines(true);
    RunDestroys();
    scenes_->ProcessPendingSwitch();
    Compact();
    for (auto& s : systems_) {
        s->OnFrameEnd();
    }
}

// ---- steps ----

void Engine::RunPendingStarts() {
    // The batch leaves the list before a Start runs, so a component queued by one of these Starts
    // gets its own in the next frame.
    const size_t n = pendingStarts_.size();
    std::vector<Component*> batch(pendingStarts_.begin(),
                                  pendingStarts_.begin() + static_cast<long>(n));
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<long>(n));
    for (Component* c : batch) {
        if (!c || c->removed_) {
            continue;
        }
        // Cleared even if Start is skipped, or the component could not be queued again.
        c->startQueued_ = false;
        if (c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) {
            continue;  // re-queued when it next becomes active and enabled
        }
        // Set before the call, so a Start that disables and re-enables its component is not queued
        // twice.
        c->started_ = true;
        c->Start();
    }
}

// Adds the frame's time to an accumulator and takes whole steps out of it. With a step of 0.02 and
// frames of 0.05, the first frame runs two steps and keeps 0.01, and the second has 0.06 and runs
// three.
void Engine::RunFixedSteps() {
    if (timeScale_ <= 0) {
        return;
    }
    physicsAccumulator_ += deltaTime_;
    // A hair of slack so that float frame times summing to a whole step count as one.
    constexpr double kSlack = 1e-6;
    const float frameDelta = deltaTime_;
    while (physicsAccumulator_ + kSlack >= kPhysicsStep) {
        physicsAccumulator_ -= kPhysicsStep;
        fixedTime_ += kPhysicsStep;
        inFixedStep_ = true;
        // Code in the step reads the step length as deltaTime_; the frame's value comes back
        // afterwards.
        deltaTime_ = kPhysicsStep;
        const size_t n = fixedUpdates_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdates_[i];
            if (c && !c->removed_ && c->started_ && c->enabled_ &&
                c->gameObject_->activeInHierarchy_) {
                c->FixedUpdate();
            }
        }
        for (auto& s : systems_) {
            s->OnPhysicsStep(kPhysicsStep);
        }
        inFixedStep_ = false;
        deltaTime_ = frameDelta;
    }
}

void Engine::RunUpdates() {
    // The count is taken first, so components added by an Update wait until the next frame. State
    // is tested at each turn: one disabled by an earlier Update is skipped in this same frame.
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updates_[i];
        if (c && !c->removed_ && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
            c->Update();
        }
    }
}

void Engine::RunLateUpdates() {
    MergePendingLate();
    const size_t n = lateUpdates_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdates_[i];
        if (c && !c->removed_ && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
            c->LateUpdate();
        }
    }
}

// ---- routines ----

bool Engine::RoutineDue(const RoutineState& s, bool endOfFrame) const {
    // Decides whether a waiting routine may go on. The end-of-frame pass takes EndOfFrame waits
    // alone, and the normal pass takes the others. A time wait needs both a later frame and its
    // time: recorded in frame 10 with until 3.0, it passes in the first later frame where its
    // clock is at 3.0 or more.
    const RoutineWait& w = s.handle.promise().wait;
    if (endOfFrame) {
        return w.kind == RoutineWait::Kind::EndOfFrame;
    }
    const bool laterFrame = frame_ > w.frame;
    switch (w.kind) {
        case RoutineWait::Kind::Frame:
            return laterFrame;
        case RoutineWait::Kind::Seconds:
            return laterFrame && time_ >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return laterFrame && unscaledTime_ >= w.until;
        case RoutineWait::Kind::Until:
            return laterFrame && w.condition && w.condition();
        case RoutineWait::Kind::Routine: {
            auto other = w.other.lock();
            // An expired pointer counts as finished. No later frame is needed, so a waiter can go
            // on in the frame its target ended.
            return !other || other->done;
        }
        case RoutineWait::Kind::EndOfFrame:
            return false;
        case RoutineWait::Kind::None:
            return laterFrame;
    }
    return false;
}

void Engine::Resume(const std::shared_ptr<RoutineState>& keep) {
    std::shared_ptr<RoutineState> s = keep;  // the list may grow while it runs
    // While running is set, StopRoutine only leaves a request, because destroying a coroutine that
    // is executing is undefined.
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done() || s->stopRequested) {
        s->done = true;
        s->handle.destroy();
        s->handle = nullptr;
        // A routine waiting on this one goes on in the same frame.
        for (size_t i = 0; i < routines_.size(); ++i) {
            std::shared_ptr<RoutineState> w = routines_[i];
            if (!w->done && w->handle && !w->running &&
                w->handle.promise().wait.kind == RoutineWait::Kind::Routine &&
                w->handle.promise().wait.other.lock() == s) {
                // Recursion carries along a chain: if C waits on B and B on A, A's end resumes B,
                // and if B ends too, C runs as well.
                Resume(w);
            }
        }
    }
}

void Engine::RunRoutines(bool endOfFrame) {
    // Routines started during the pass have already run to their first wait in StartRoutine, so
    // they are left for the next pass.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // Looked at through the list: a held copy is taken (by Resume) only to run it.
        const RoutineState& s = *routines_[i];
        if (s.done || !s.handle) {
            continue;
        }
        if (RoutineDue(s, endOfFrame)) {
            Resume(routines_[i]);
        }
    }
    // Finished entries go after the loop, so the indexes hold while routines stop one another.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    // Release hands the coroutine over, so the refusal below has to destroy it.
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    if (!owner->gameObject_ || !owner->gameObject_->activeInHierarchy_) {
        Log::Warning("routine not started: object \"" + owner->name() + "\" is inactive");
        h.destroy();
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    // Listed first and then run at once, up to its first wait, before the caller goes on. A
    // routine that does not wait is already done when its handle is returned.
    routines_.push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

void Engine::StopRoutine(RoutineHandle& handle) {
    auto s = handle.state().lock();
    handle.Reset();
    if (!s || s->done) {
        return;
    }
    if (s->running) {
        s->stopRequested = true;  // it stops at its next wait
        return;
    }
    // Waiters are not resumed here; RoutineDue sees done and lets them go on in a normal pass.
    s->done = true;
    s->handle.destroy();
    s->handle = nullptr;
}

void Engine::StopAllRoutines(Component* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->owner == owner && !s->done) {
            RoutineHandle h(s);
            StopRoutine(h);
        }
    }
}

// ---- delayed calls ----

void Engine::AddDelayedCall(Component* owner, const std::string& name, std::function<void()> call,
                            float delay, float rate) {
    // The lifeline tells later passes whether the owner still exists. At time 10, a delay of 2 and
    // a rate of 0.5 give due times of 12, 12.5 and 13.
    delayedCalls_.push_back(
        DelayedCall{owner, owner->lifeline(), name, std::move(call), time_ + delay, rate, false});
}

void Engine::CancelDelayedCalls(Component* owner, const std::string* name) {
    for (DelayedCall& d : delayedCalls_) {
        // The lifeline test leaves out calls of a dead owner, even if a new component has its
        // address. Entries are only marked, since a delayed call may cancel while RunDelayedCalls
        // walks the list.
        if (d.owner == owner && d.life->object && (!name || d.name == *name)) {
            d.cancelled = true;
        }
    }
}

bool Engine::HasDelayedCall(const Component* owner, const std::string& name) const {
    for (const DelayedCall& d : delayedCalls_) {
        if (d.owner == owner && !d.cancelled && d.life->object && d.name == name) {
            return true;
        }
    }
    return false;
}

void Engine::RunDelayedCalls() {
    const size_t n = delayedCalls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (delayedCalls_[i].cancelled || !delayedCalls_[i].life->object ||
            time_ < delayedCalls_[i].due) {
            continue;
        }
        // Copy: the call may schedule more and grow the list.
        std::function<void()> call = delayedCalls_[i].call;
        if (delayedCalls_[i].rate > 0) {
            // The next due time counts from the last one, not from now: due at 12 with a rate of
            // 0.5 and run at 12.1, the call is next due at 12.5. It runs at most once per frame,
            // even if several periods have passed.
            delayedCalls_[i].due += delayedCalls_[i].rate;
        } else {
            // Marked before the call, so IsInvoking is false inside it and it can schedule itself
            // again under the same name.
            delayedCalls_[i].cancelled = true;
        }
        call();
    }
    std::erase_if(delayedCalls_,
                  [](const DelayedCall& d) { return d.cancelled || !d.life->object; });

    for (TimedDestroy& t : timedDestroys_) {
        if (t.life->object && time_ >= t.due) {
            // Queued here and released by RunDestroys later in the same Step.
            Destroy(static_cast<GameObject*>(t.life->object));
            t.life.reset();
        }
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.life || !t.life->object; });
}

// ---- objects ----

GameObject* Engine::CreateObject(const std::string& name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, true));
    GameObject* o = owned.get();
    // ReleaseObject finds the object in objects_ by this index.
    o->ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    AddRoot(o);
    o->activeInHierarchy_ = o->activeSelf_;
    return o;
}

void Engine::AddRoot(GameObject* object, int index) {
    // With three roots, index 1 inserts between the first and second, while -1 and 3 append.
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(object);
    } else {
        roots_.insert(roots_.begin() + index, object);
    }
}

void Engine::RemoveRoot(GameObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) {
        roots_.erase(it);
    }
}

int Engine::RootIndex(const GameObject* object) const {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (object) {
        // DestroySceneObjects reads the mark on roots, so asking for a child keeps its whole tree.
        object->transform().root()->gameObject()->persistent_ = true;
    }
}

void Engine::OnComponentAdded(Component* c) {
    c->sequence_ = ++componentSequence_;
    const ClassInfo& info = *c->classInfo_;
    if (info.hasUpdate) {
        updates_.push_back(c);
    }
    if (info.hasFixedUpdate) {
        fixedUpdates_.push_back(c);
    }
    if (info.hasLateUpdate) {
        // Sorted insertion would shift entries under a running late step; it waits for the
        // end of the frame, and a new component has not started before then anyway.
        pendingLate_.push_back(c);
    }
}

void Engine::ActivateObject(GameObject* o) {
    // Size and activity are read anew each turn, because an Awake or OnEnable may add components
    // or deactivate the object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!o->activeInHierarchy_) {
            return;
        }
        if (c->removed_ || c->destroying_) {
            continue;
        }
        if (!c->awoken_) {
            // Set first, so activation from inside Awake cannot call it again.
            c->awoken_ = true;
            c->Awake();
        }
        if (o->activeInHierarchy_ && c->enabled_ && !c->destroying_) {
            c->OnEnable();
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                pendingStarts_.push_back(c);
            }
        }
    }
}

namespace {
// Stops at an object that is switched off or a template: with A over B over C and B off, A alone
// is collected, whatever C's own flag says.
void CollectBecomingActive(GameObject* o, bool parentActive, std::vector<GameObject*>& out) {
    const bool should = parentActive && o->activeSelf() && !o->isTemplate();
    if (!should) {
        return;
    }
    out.push_back(o);
    for (Transform* c : o->transform().children()) {
        CollectBecomingActive(c->gameObject(), true, out);
    }
}
}  // namespace

void Engine::ActivateTree(GameObject* object) {
    Transform* p = object->transform_.parent();
    const bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    std::vector<GameObject*> nodes;
    CollectBecomingActive(object, parentActive, nodes);
    std::vector<GameObject*> changed;
    // The collected flags are set before a callback runs, so an Awake sees the rest of the tree as
    // active. Objects active already are left out and get no second OnEnable.
    for (GameObject* n : nodes) {
        if (!n->activeInHierarchy_) {
            n->activeInHierarchy_ = true;
            changed.push_back(n);
        }
    }
    for (GameObject* n : changed) {
        if (n->activeInHierarchy_ && !n->released_) {
            ActivateObject(n);
        }
    }
}

namespace {
void CollectActive(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy()) {
        return;
    }
    out.push_back(o);
    for (Transform* c : o->transform().children()) {
        CollectActive(c->gameObject(), out);
    }
}
}  // namespace

void Engine::DeactivateTree(GameObject* object) {
    std::vector<GameObject*> nodes;
    // Collected while the flags are still set, as CollectActive goes by them; then they are
    // cleared before the first OnDisable.
    CollectActive(object, nodes);
    for (GameObject* n : nodes) {
        n->activeInHierarchy_ = false;
    }
    for (GameObject* n : nodes) {
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            if (c->removed_) {
                continue;
            }
            StopAllRoutines(c);
            if (c->awoken_ && c->enabled_) {
                c->OnDisable();
            }
        }
    }
}

void Engine::OnComponentEnabled(Component* c, bool enabled) {
    GameObject* o = c->gameObject_;
    // On an inactive object only enabled_ changes; ActivateObject reads it when the object becomes
    // active.
    if (!o || !o->activeInHierarchy_ || c->removed_) {
        return;
    }
    if (enabled) {
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        c->OnEnable();
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStarts_.push_back(c);
        }
    } else if (c->awoken_) {
        c->OnDisable();
    }
}

void Engine::VisitActive(const std::function<bool(GameObject*)>& visit) const {
    std::function<bool(GameObject*)> walk = [&](GameObject* o) {
        // An inactive object hides its subtree, but true lets the walk go on to its siblings;
        // false from visit ends the whole walk.
        if (!o->activeInHierarchy_ || o->released_) {
            return true;
        }
        if (!visit(o)) {
            return false;
        }
        for (Transform* c : o->transform_.children()) {
            if (!walk(c->gameObject())) {
                return false;
            }
        }
        return true;
    };
    const std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) {
        if (!walk(r)) {
            return;
        }
    }
}

std::vector<GameObject*> Engine::ActiveObjects() const {
    std::vector<GameObject*> out;
    VisitActive([&](GameObject* o) {
        out.push_back(o);
        return true;
    });
    return out;
}

// ---- cloning ----

GameObject* Engine::CloneTree(const GameObject& source, CloneMap& map, GameObject* parent) {
    // First of two passes: it makes the objects and components and links the tree, without copying
    // reflected fields or calling a lifecycle step. The map gains each source and its copy, so
    // that in FinishClone a field can find the copy of something that comes later in the tree.
    auto owned = std::unique_ptr<GameObject>(new GameObject(source.name_, true));
    GameObject* copy = owned.get();
    copy->ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->templateName_ = source.templateName_;
    copy->mapObjectId_ = source.mapObjectId_;
    copy->activeSelf_ = source.activeSelf_;
    copy->transform_.localPosition_ = source.transform_.localPosition_;
    copy->transform_.localRotation_ = source.transform_.localRotation_;
    copy->transform_.localScale_ = source.transform_.localScale_;
    map[&source] = copy;
    if (parent) {
        copy->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&copy->transform_);
    }
    for (const auto& c : source.components_) {
        // FinishClone has to skip by the same test, or its index would pair the wrong components.
        if (c->removed_ || !c->classInfo_->create) {
            continue;
        }
        std::unique_ptr<Component> nc = c->classInfo_->create();
        nc->classInfo_ = c->classInfo_;
        nc->gameObject_ = copy;
        nc->enabled_ = c->enabled_;
        map[c.get()] = nc.get();
        copy->components_.push_back(std::move(nc));
    }
    for (Transform* child : source.transform_.children_) {
        CloneTree(*child->gameObject_, map, copy);
    }
    return copy;
}

void Engine::FinishClone(GameObject* copy, const GameObject& source, const CloneMap& map) {
    size_t j = 0;
    for (const auto& c : source.components_) {
        if (c->removed_ || !c->classInfo_->create) {
            continue;
        }
        // j counts copied components alone: if the source has A, a removed B and C, then C, third
        // there, is second in the copy.
        Component* dst = copy->components_[j++].get();
        for (const FieldInfo* f : c->classInfo_->AllFields()) {
            f->copy(*c, *dst, map);
        }
        OnComponentAdded(dst);
    }
    for (size_t i = 0; i < source.transform_.children_.size(); ++i) {
        // Children pair up by index because CloneTree appended one copy per child in order.
        FinishClone(copy->transform_.children_[i]->gameObject_,
                    *source.transform_.children_[i]->gameObject_, map);
    }
}

// keepWorld holds the source's world place under the new parent; otherwise the copied local values
// apply to that parent. With no rotation or scaling, a parent at x 2 and a parentless source at x
// 5, the copy lands at 5 or at 7.
GameObject* Engine::Instantiate(const GameObject& source, Transform* parent, bool keepWorld) {
    CloneMap map;
    GameObject* copy = CloneTree(source, map, nullptr);
    FinishClone(copy, source, map);
    if (parent) {
        if (keepWorld) {
            const Vector3 p = source.transform_.position();
            const Quaternion r = source.transform_.rotation();
            copy->transform_.parent_ = parent;
            parent->children_.push_back(&copy->transform_);
            copy->transform_.SetRotation(r);
            copy->transform_.SetPosition(p);
        } else {
            copy->transform_.parent_ = parent;
            parent->children_.push_back(&copy->transform_);
        }
    } else {
        AddRoot(copy);
    }
    copy->transform_.dirty_ = false;
    copy->transform_.MarkDirty();
    // Last, so Awake finds fields, parent and place set.
    ActivateTree(copy);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    CloneMap map;
    GameObject* copy = CloneTree(source, map, nullptr);
    FinishClone(copy, source, map);
    if (parent) {
        copy->transform_.parent_ = parent;
        parent->children_.push_back(&copy->transform_);
    } else {
        AddRoot(copy);
    }
    copy->transform_.dirty_ = false;
    copy->transform_.MarkDirty();
    // Set once the parent is linked, replacing the pose copied from the source.
    copy->transform_.SetRotation(rotation);
    copy->transform_.SetPosition(position);
    ActivateTree(copy);
    return copy;
}

// One map serves all roots, and every tree is cloned before fields are copied, so a field can
// point from one root's tree into another's. Activation waits until all copies are in the root
// list, so an Awake can find the others.
void Engine::InstantiateScene(const std::vector<const GameObject*>& roots) {
    CloneMap map;
    std::vector<GameObject*> copies;
    for (const GameObject* r : roots) {
        copies.push_back(CloneTree(*r, map, nullptr));
    }
    for (size_t i = 0; i < roots.size(); ++i) {
        FinishClone(copies[i], *roots[i], map);
        AddRoot(copies[i]);
        copies[i]->transform_.dirty_ = false;
        copies[i]->transform_.MarkDirty();
    }
    for (GameObject* c : copies) {
        if (!c->released_) {
            ActivateTree(c);
        }
    }
}

// ---- destruction ----

void Engine::Destroy(GameObject* object, float delay) {
    // Queues the tree for RunDestroys. A delayed request sets no mark, so the object can still be
    // destroyed sooner; its lifeline then drops the timer.
    if (!object || object->isTemplate() || object->released_) {
        return;
    }
    if (delay > 0) {
        timedDestroys_.push_back(TimedDestroy{object->lifeline(), time_ + delay});
        return;
    }
    if (object->destroying_) {
        return;
    }
    // Marks the whole tree, so a later Destroy of a child is ignored: it goes with its root.
    object->ForEachInTree([](GameObject* n) { n->destroying_ = true; });
    destroyQueue_.push_back(object->lifeline());
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroying_ || !component->gameObject_ ||
        component->gameObject_->isTemplate()) {
        return;
    }
    component->destroying_ = true;
    componentDestroyQueue_.push_back(component->lifeline());
}

void Engine::RunDestroys() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) {
            return;
        }
        std::vector<std::shared_ptr<Lifeline>> comps;
        // Swapped out first, so component destroys requested by callbacks fill a fresh queue for
        // the next round.
        comps.swap(componentDestroyQueue_);
        for (auto& life : comps) {
            auto* c = static_cast<Component*>(life->object);
            if (!c || c->removed_) {
                continue;
            }
            GameObject* o = c->gameObject_;
            StopAllRoutines(c);
            CancelDelayedCalls(c, nullptr);
            if (o->activeInHierarchy_ && c->enabled_ && c->awoken_) {
                c->OnDisable();
            }
            if (c->awoken_) {
                c->OnDestroy();
            }
            // Order matters: mark it, purge the lists that hold bare pointers, then erase, which
            // deletes it.
            c->removed_ = true;
            listsHaveHoles_ = true;
            Compact();
            auto& list = o->components_;
            list.erase(
                std::find_if(list.begin(), list.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; }));
        }
        std::vector<std::shared_ptr<Lifeline>> objs;
        // Taken after the component callbacks, so an object they destroy goes in the same round.
        objs.swap(destroyQueue_);
        for (auto& life : objs) {
            auto* o = static_cast<GameObject*>(life->object);
            if (o && !o->released_) {
                DestroyImmediate(o);
            }
        }
    }
    Log::Error("destroys kept cascading for " + std::to_string(kMaxDestroyRounds) +
               " rounds; the rest wait for the next frame");
}

std::vector<GameObject*> Engine::TearDown(GameObject* object) {
    std::vector<GameObject*> nodes;
    // Runs OnDisable over the tree, then OnDestroy, then marks the nodes released. Nothing is
    // freed: the caller passes the returned nodes to ReleaseObject after Compact.
    object->ForEachInTree([&](GameObject* n) { nodes.push_back(n); });
    for (GameObject* n : nodes) {
        n->destroying_ = true;
    }
    if (object->activeInHierarchy_) {
        DeactivateTree(object);
    }
    for (GameObject* n : nodes) {
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            StopAllRoutines(c);
            CancelDelayedCalls(c, nullptr);
            if (c->awoken_ && !c->removed_) {
                c->OnDestroy();
            }
        }
    }
    // Callbacks may have destroyed more of the tree; settle the list.
    for (GameObject* n : nodes) {
        for (auto& c : n->components_) {
            c->removed_ = true;
        }
        n->released_ = true;
    }
    listsHaveHoles_ = true;
    return nodes;
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || object->released_ || object->isTemplate()) {
        return;
    }
    const std::vector<GameObject*> nodes = TearDown(object);
    Compact();
    // Only the top object is unlinked from what survives; the links inside the tree go with it.
    if (object->transform_.parent_) {
        object->transform_.DetachFromParent();
    } else {
        RemoveRoot(object);
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        ReleaseObject(*it);
    }
}

void Engine::ReleaseObject(GameObject* o) {
    // Removes by moving the last object into the gap. With five objects and index 1, the one at 4
    // moves to 1 and has its index updated; the last object itself is just popped.
    const size_t index = o->ownerIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->ownerIndex_ = index;
    }
    objects_.pop_back();
    // Tree neighbours may already be freed, so the links are cut before the destructor runs, and
    // that runs once objects_ is consistent again.
    owned->transform_.children_.clear();
    owned->transform_.parent_ = nullptr;
    owned.reset();
}

void Engine::DestroySceneObjects() {
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_) {
        if (!r->persistent_) {
            doomed.push_back(r);
        }
    }
    // Every callback first, then one pass over the step lists and the roots: a scene of many
    // roots goes in linear time.
    std::vector<std::vector<GameObject*>> trees;
    for (GameObject* r : doomed) {
        if (!r->released_) {
            trees.push_back(TearDown(r));
        }
    }
    Compact();
    // Reads released_ through the pointers, so it must come before ReleaseObject frees them.
    std::erase_if(roots_, [](const GameObject* r) { return r->released_; });
    for (auto& nodes : trees) {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            ReleaseObject(*it);
        }
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
}

void Engine::MergePendingLate() {
    if (!pendingLate_.empty()) {
        for (Component* c : pendingLate_) {
            if (c->removed_) {
                continue;
            }
            // Keeps the list sorted by priority, then age. Into priorities 0, 0, 10 a new 0 goes
            // third, before the 10, and a -5 goes first.
            auto pos = std::upper_bound(lateUpdates_.begin(), lateUpdates_.end(), c,
                                        [](const Component* a, const Component* b) {
                                            const int pa = a->classInfo_->lateUpdatePriority;
                                            const int pb = b->classInfo_->lateUpdatePriority;
                                            return pa != pb ? pa < pb : a->sequence_ < b->sequence_;
                                        });
            lateUpdates_.insert(pos, c);
        }
        pendingLate_.clear();
    }
}

void Engine::Compact() {
    MergePendingLate();
    // Set where components are marked removed; without it the merge above is enough.
    if (!listsHaveHoles_) {
        return;
    }
    auto gone = [](const Component* c) { return c == nullptr || c->removed_; };
    std::erase_if(updates_, gone);
    std::erase_if(fixedUpdates_, gone);
    std::erase_if(lateUpdates_, gone);
    std::erase_if(pendingStarts_, gone);
    std::erase_if(pendingLate_, gone);
    for (auto& s : routines_) {
        // The owner of a finished routine may be gone, so done is tested before the owner is read.
        if (!s->done && s->owner->removed_) {
            RoutineHandle h(s);
            StopRoutine(h);
        }
    }
    listsHaveHoles_ = false;
}

}  // namespace df
