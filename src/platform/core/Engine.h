#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace df {

class SceneManager;

// The world and its frame loop. Exactly one engine is current at a time; game code reaches
// it through the static helpers of GameObject, Component, Time and SceneManager.
//
// One frame: input → pending first activations → physics steps (each: FixedUpdate, then the
// systems' simulation and contacts) → Update → due routines and delayed calls → LateUpdate by
// class priority → render → end-of-frame waits → destroys, then the pending scene switch.
class Engine {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr float kPhysicsStep = 1.0f / 50.0f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void AddSystem(std::unique_ptr<EngineSystem> system);
    // The first system that is a T, or null. Game code asks for the input system dozens of
    // times a frame, so the answer is remembered per type until a system is added.
    template <class T>
    T* GetSystem() const {
        const size_t slot = SystemSlot<T>();
        if (slot >= systemCache_.size()) {
            systemCache_.resize(slot + 1);
        }
        CachedSystem& cached = systemCache_[slot];
        if (!cached.known) {
            cached.known = true;
            cached.system = nullptr;
            for (const auto& s : systems_) {
                if (T* t = dynamic_cast<T*>(s.get())) {
                    cached.system = t;
                    break;
                }
            }
        }
        return static_cast<T*>(cached.system);
    }

    // Runs one fixed frame.
    void Step();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }

    // Time.
    long frameCount() const { return frame_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return kFrameTime; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // Seconds since start, counting on while paused. Frames are fixed, so this is the
    // unscaled frame clock unless a window supplies its own.
    double realtimeSinceStartup() const;
    void SetRealClock(std::function<double()> clock) { realClock_ = std::move(clock); }
    bool inFixedStep() const { return inFixedStep_; }

    // Objects.
    GameObject* CreateObject(const std::string& name);
    // A deep copy of a template or of a live object, as a root (or under `parent`). References
    // into the copied hierarchy point into the copy. An active copy has run Awake and OnEnable
    // before this returns; Start waits for the next frame.
    GameObject* Instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr,
                            bool keepWorld = false);
    // Copies a whole scene's template roots into the world with one reference map, then
    // activates them in order (every Awake and OnEnable before any Start).
    void InstantiateScene(const std::vector<const GameObject*>& roots);
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    // Destroys at once with every callback; for scene switches and the engine's own teardown.
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Every active object, depth-first in hierarchy order.
    std::vector<GameObject*> ActiveObjects() const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        VisitActive([&](GameObject* o) {
            if (!found && !o->isDestroying()) {
                found = o->GetComponent<T>();
            }
            return found == nullptr;
        });
        return found;
    }
    // Every T (enabled or not) on every active object, in hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        VisitActive([&](GameObject* o) {
            if (!o->isDestroying()) {
                for (const auto& c : o->components()) {
                    if (T* t = dynamic_cast<T*>(c.get())) {
                        out.push_back(t);
                    }
                }
            }
            return true;
        });
        return out;
    }
    // Visits active objects in hierarchy order until `visit` returns false.
    void VisitActive(const std::function<bool(GameObject*)>& visit) const;

    SceneManager& scenes() { return *scenes_; }

    // The engine's bookkeeping, called by GameObject and Component.
    void OnComponentAdded(Component* c);
    void ActivateTree(GameObject* object);
    void DeactivateTree(GameObject* object);
    void OnComponentEnabled(Component* c, bool enabled);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines(Component* owner);
    void AddDelayedCall(Component* owner, const std::string& name, std::function<void()> call,
                        float delay, float rate);
    void CancelDelayedCalls(Component* owner, const std::string* name);
    bool HasDelayedCall(const Component* owner, const std::string& name) const;
    void AddRoot(GameObject* object, int index = -1);
    void RemoveRoot(GameObject* object);
    int RootIndex(const GameObject* object) const;
    // Destroys every object that does not survive scene switches.
    void DestroySceneObjects();
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

  private:
    struct DelayedCall {
        Component* owner;
        std::shared_ptr<Lifeline> life;
        std::string name;
        std::function<void()> call;
        double due;
        float rate;
        bool cancelled = false;
    };
    struct TimedDestroy {
        std::shared_ptr<Lifeline> life;
        double due;
    };

    void RunPendingStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunRoutines(bool endOfFrame);
    void RunDelayedCalls();
    void RunLateUpdates();
    void RunDestroys();
    bool RoutineDue(const RoutineState& s, bool endOfFrame) const;
    void Resume(const std::shared_ptr<RoutineState>& s);
    void ActivateObject(GameObject* o);
    // Runs the callbacks of a tree that is going away and marks it released; its nodes.
    std::vector<GameObject*> TearDown(GameObject* object);
    void ReleaseObject(GameObject* o);
    void Compact();
    void MergePendingLate();
    GameObject* CloneTree(const GameObject& source, CloneMap& map, GameObject* parent);
    void FinishClone(GameObject* copy, const GameObject& source, const CloneMap& map);

    // One number per system type asked for, shared by every engine.
    static size_t NextSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }
    struct CachedSystem {
        bool known = false;
        void* system = nullptr;  // the T found for this slot, or null
    };

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    mutable std::vector<CachedSystem> systemCache_;
    std::unique_ptr<SceneManager> scenes_;

    long frame_ = 0;
    float deltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double physicsAccumulator_ = 0;
    float timeScale_ = 1;
    bool inFixedStep_ = false;
    std::function<double()> realClock_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // owns every world object
    std::vector<GameObject*> roots_;
    long componentSequence_ = 0;

    // Step lists; entries are nulled on destruction and compacted at the end of the frame.
    std::vector<Component*> updates_;
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> lateUpdates_;  // sorted by (priority, sequence)
    std::vector<Component*> pendingLate_;  // waiting to join lateUpdates_
    std::vector<Component*> pendingStarts_;
    bool listsHaveHoles_ = false;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<std::shared_ptr<Lifeline>> destroyQueue_;
    std::vector<std::shared_ptr<Lifeline>> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
};

}  // namespace df
