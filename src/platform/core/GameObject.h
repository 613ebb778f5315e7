#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Value.h"

namespace df {

// A scene object: name, tag, layer, active flag, a transform and ordered components.
// Objects in the world belong to the engine; templates (loaded from files and cloned) belong
// to the resource cache and never run.
class GameObject final : public Object {
  public:
    // A new, active root object in the running world.
    static GameObject* Create(const std::string& name = "GameObject");
    // A template object that lives outside the world; its owner keeps it.
    static std::unique_ptr<GameObject> CreateTemplate(const std::string& name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // Where it came from, for the trace and bug reports: the template it was made from (empty
    // if none) and the Tiled object id that placed it (0 if no map did). Copies keep both.
    const std::string& templateName() const;
    int mapObjectId() const { return mapObjectId_; }
    void SetOrigin(const std::string& templateName, int mapObjectId);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Shows or hides an optional object of a scene; a missing one is skipped.
    static void SetActive(const Ref<GameObject>& object, bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool isTemplate() const { return !inWorld_; }
    // Destroy() was called on it (or an ancestor) and the end of the frame has not come yet.
    bool isDestroying() const { return destroying_; }
    bool isPersistent() const;

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(ClassRegistry::Of<T>()));
    }
    Component* AddComponent(const ClassInfo& info);
    // Counts AddComponent calls on every object: what was learnt of an object's components
    // holds while this stays the same.
    static std::uint64_t componentsAdded() { return componentsAdded_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* t = ComponentCast::To<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (T* t = ComponentCast::To<T>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Searches this object, then its children depth-first; inactive objects are skipped
    // unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveForLookup()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* found = t->gameObject()->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Calls the named operation on every component of this object, enabled or not; an
    // inactive object hears nothing and a missing receiver is not an error.
    void SendMessage(const std::string& operation, const Value& arg = {}) const;

    // Templates own their children; this links one in as the last child.
    void AdoptTemplateChild(std::unique_ptr<GameObject> child);

    // This object and every descendant, depth-first.
    void ForEachInTree(const std::function<void(GameObject*)>& visit);

    // Scene finds: active, not being destroyed, hierarchy order.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  private:
    friend class Engine;
    friend class SceneLoader;
    friend struct TemplateAccess;
    friend class Transform;
    explicit GameObject(std::string name, bool inWorld);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !IsActiveForLookup()) {
            return;
        }
        for (const auto& c : components_) {
            if (T* t = ComponentCast::To<T>(c.get())) {
                out.push_back(t);
            }
        }
        for (Transform* child : transform_.children()) {
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
        }
    }
    // Templates answer lookups as if active, so code can read a template's components.
    bool IsActiveForLookup() const { return inWorld_ ? activeInHierarchy_ : activeSelf_; }
    void OnParentChanged(bool wasRoot);
    int RootIndex() const;
    void SetRootIndex(int index);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    const std::string* templateName_ = nullptr;  // interned: copies share it
    int mapObjectId_ = 0;
    static inline std::uint64_t componentsAdded_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inWorld_ = false;
    bool destroying_ = false;
    bool persistent_ = false;
    bool released_ = false;
    size_t ownerIndex_ = 0;  // place in the engine's object store
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> ownedChildren_;  // templates own their children
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace df
