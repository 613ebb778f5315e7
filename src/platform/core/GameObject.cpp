/*
 * Implements scene objects that live either in the engine's world or outside it as templates;
 * inWorld_ tells the two apart. SetActive and OnParentChanged work from two flags, activeSelf_ for
 * the object's own switch and activeInHierarchy_ for the state once its ancestors count, and ask
 * the engine to switch the tree. AddComponent wakes a new component at once only when the second
 * flag is set. The finds share the engine's walk over active objects and skip those being
 * destroyed.
 */
#include "platform/core/GameObject.h"

#include <unordered_set>

#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace df {

GameObject::GameObject(std::string name, bool inWorld)
    : name_(std::move(name)), inWorld_(inWorld), transform_(this) {}

GameObject::~GameObject() {
    // Components first: their destructors may still look at the object.
    while (!components_.empty()) {
        // Last added goes first. Children held in ownedChildren_ are destroyed only after this
        // body has finished.
        components_.pop_back();
    }
}

GameObject* GameObject::Create(const std::string& name) {
    return Engine::Current().CreateObject(name);
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(const std::string& name) {
    return std::unique_ptr<GameObject>(new GameObject(name, false));
}

const std::string& GameObject::templateName() const {
    static const std::string kNone;
    return templateName_ ? *templateName_ : kNone;
}

void GameObject::SetOrigin(const std::string& templateName, int mapObjectId) {
    // A handful of template names for thousands of objects: each is kept once.
    static std::unordered_set<std::string> names;
    // Elements of an unordered_set keep their address when it grows and none is erased here, so
    // the pointer stays valid. An empty name is stored as null, which templateName() turns back
    // into an empty string.
    templateName_ = templateName.empty() ? nullptr : &*names.insert(templateName).first;
    mapObjectId_ = mapObjectId;
}

// Only the root's flag counts: a child's own persistent_ is ignored while it has a parent.
bool GameObject::isPersistent() const {
    const Transform* t = &transform_;
    while (t->parent()) {
        t = t->parent();
    }
    return t->gameObject()->persistent_;
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) {
        return;
    }
    layer_ = layer;
    if (TransformListener* listener = transform_.listener()) {
        listener->OnLayerChanged();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Outside the world, or once released, only the flag is recorded.
    if (!inWorld_ || released_) {
        return;
    }
    if (active) {
        Engine::Current().ActivateTree(this);
    } else if (activeInHierarchy_) {
        // Under an inactive parent the tree is already off, so clearing the flag is enough.
        Engine::Current().DeactivateTree(this);
    }
}

Component* GameObject::AddComponent(const ClassInfo& info) {
    if (!info.create) {
        Log::Error("cannot add " + info.name + " to \"" + name_ + "\": the class is abstract");
        return nullptr;
    }
    std::unique_ptr<Component> owned = info.create();
    Component* c = owned.get();
    // Owner and class info must be set before the engine or Awake sees the component: its
    // GetComponent goes through gameObject_.
    c->gameObject_ = this;
    c->classInfo_ = &info;
    components_.push_back(std::move(owned));
    ++componentsAdded_;
    if (inWorld_) {
        Engine& engine = Engine::Current();
        engine.OnComponentAdded(c);
        if (activeInHierarchy_) {
            c->awoken_ = true;
            c->Awake();
            // Read after Awake, so a component that disables itself there is not reported as
            // enabled.
            if (c->enabled_) {
                engine.OnComponentEnabled(c, true);
            }
        }
    }
    return c;
}

void GameObject::SendMessage(const std::string& operation, const Value& arg) const {
    // Templates pass this test, so their components do receive messages.
    if (inWorld_ && !activeInHierarchy_) {
        return;
    }
    // Snapshot: a receiver may add or remove components.
    std::vector<Component*> targets;
    for (const auto& c : components_) {
        targets.push_back(c.get());
    }
    // A lifeline can outlast its component. Checking it before each call skips a receiver that an
    // earlier one removed, without touching its raw pointer; components added meanwhile are not
    // called.
    std::vector<std::shared_ptr<Lifeline>> lives;
    for (Component* c : targets) {
        lives.push_back(c->lifeline());
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        if (lives[i]->object) {
            targets[i]->CallOperation(operation, arg);
        }
    }
}

void GameObject::AdoptTemplateChild(std::unique_ptr<GameObject> child) {
    child->transform_.parent_ = &transform_;
    transform_.children_.push_back(&child->transform_);
    // Comes last because the move empties `child`; the linked transform keeps its address.
    ownedChildren_.push_back(std::move(child));
}

void GameObject::ForEachInTree(const std::function<void(GameObject*)>& visit) {
    visit(this);
    // A copy, so visiting a child may change this object's child list. It is taken after
    // visit(this), so children added by that call are included, but the copied ones must stay
    // alive until reached.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* c : children) {
        c->gameObject()->ForEachInTree(visit);
    }
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    Engine::Current().VisitActive([&](GameObject* o) {
        if (!o->destroying_ && o->name_ == name) {
            found = o;
        }
        // Keeps the walk going only until the first match.
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    Engine::Current().VisitActive([&](GameObject* o) {
        if (!o->destroying_ && o->tag_ == tag) {
            found = o;
        }
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    Engine::Current().VisitActive([&](GameObject* o) {
        if (!o->destroying_ && o->tag_ == tag) {
            out.push_back(o);
        }
        return true;
    });
    return out;
}

// Runs after the transform has its new parent; `wasRoot` describes the state before the move.
void GameObject::OnParentChanged(bool wasRoot) {
    if (!inWorld_) {
        return;
    }
    Engine& engine = Engine::Current();
    const bool isRoot = transform_.parent() == nullptr;
    if (wasRoot && !isRoot) {
        engine.RemoveRoot(this);
    } else if (!wasRoot && isRoot) {
        engine.AddRoot(this);
    }
    const Transform* p = transform_.parent();
    // An active object moved under an inactive parent gets false here and is deactivated; moved
    // between two active parents, it is left running undisturbed.
    const bool shouldBeActive = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (shouldBeActive && !activeInHierarchy_) {
        engine.ActivateTree(this);
    } else if (!shouldBeActive && activeInHierarchy_) {
        engine.DeactivateTree(this);
    }
}

int GameObject::RootIndex() const {
    return inWorld_ ? Engine::Current().RootIndex(this) : 0;
}

// Expects an object that is already a root. It is taken out first, so `index` applies to the list
// without it.
void GameObject::SetRootIndex(int index) {
    if (!inWorld_) {
        return;
    }
    Engine& engine = Engine::Current();
    engine.RemoveRoot(this);
    engine.AddRoot(this, index);
}

void GameObject::SetActive(const Ref<GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Returns the first accepted component in the order they were added, or null when `o` is null or
// not a GameObject.
Component* field_detail::FindComponentOf(Object* o, bool (*accepts)(Component*)) {
    auto* go = dynamic_cast<GameObject*>(o);
    if (!go) {
        return nullptr;
    }
    for (const auto& c : go->components()) {
        if (accepts(c.get())) {
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace df
