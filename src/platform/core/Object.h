#pragma once

#include <memory>
#include <string>

namespace df {

// Shared by an object and every handle to it; cleared when the object is destroyed so that
// handles read as gone instead of dangling.
struct Lifeline {
    class Object* object = nullptr;
};

// Base of scene objects and components: an identity, a name, and the lifeline that weak
// handles (Ref) watch.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

    // Templates get identities derived from their asset path so they are the same on every
    // launch (they are persisted); the engine sets them while loading.
    void SetInstanceID(int id) { instanceId_ = id; }

  private:
    int instanceId_;
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace df
