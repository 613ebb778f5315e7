/*
 * Provides a component that writes its lifecycle calls into one process-wide list, so tests can
 * compare exact call orders. The list lives in an inline function and is therefore the same one in
 * whatever source file includes this header; tests clear it themselves.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace df::test {

// Every lifecycle call of every Recorder, in order, as "<object>.<step>".
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Component {
  public:
    int number = 0;
    Ref<GameObject> other;
    Ref<Recorder> peer;
    std::vector<Ref<GameObject>> list;
    // Off by default, so tests can run many frames without the per-frame steps filling the list.
    bool recordSteps = false;

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        if (recordSteps)
            Log("Update");
    }
    void LateUpdate() override {
        if (recordSteps)
            Log("LateUpdate");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Ping() { Log("Ping"); }
    void Add(int n) { number += n; }

    // Links names to members, so "Ping" can be sent as text. A new field needs an entry here to be
    // known by name.
    static void Reflect(Reflector<Recorder>& r) {
        r.Field("number", &Recorder::number);
        r.Field("other", &Recorder::other);
        r.Field("peer", &Recorder::peer);
        r.Field("list", &Recorder::list);
        r.Field("recordSteps", &Recorder::recordSteps);
        r.Operation("Ping", &Recorder::Ping);
        r.Operation("Add", &Recorder::Add);
    }

  private:
    // The object's name is read at the time of the call, so a renamed object would log under its
    // new name.
    void Log(const char* step) { Calls().push_back(gameObject()->name() + "." + step); }
};

}  // namespace df::test
