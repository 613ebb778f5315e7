#include "platform/physics2d/detail/ContactMessenger.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Collision2D.h"

namespace df {

namespace {

template <class Call>
void ForEachComponent(Collider2D& receiver, const ContactMessenger::StillValid& stillValid,
                      Call call) {
    GameObject* object = receiver.gameObject();
    std::vector<std::pair<Component*, std::shared_ptr<Lifeline>>> targets;
    targets.reserve(object->components().size());
    for (const auto& c : object->components()) {
        targets.emplace_back(c.get(), c->lifeline());
    }
    for (auto& [component, life] : targets) {
        if (!stillValid()) {
            return;
        }
        if (life->object) {
            call(*component);
        }
    }
}

}  // namespace

void ContactMessenger::SendTrigger(TriggerEvent event, Collider2D& receiver, Collider2D& other,
                                   const StillValid& stillValid) {
    Collider2D* o = &other;
    ForEachComponent(receiver, stillValid, [event, o](Component& c) {
        switch (event) {
            case TriggerEvent::Enter:
                c.OnTriggerEnter2D(o);
                break;
            case TriggerEvent::Stay:
                c.OnTriggerStay2D(o);
                break;
            case TriggerEvent::Exit:
                c.OnTriggerExit2D(o);
                break;
        }
    });
}

void ContactMessenger::SendCollision(Collider2D& receiver, const Collision2D& collision,
                                     const StillValid& stillValid) {
    ForEachComponent(receiver, stillValid,
                     [&collision](Component& c) { c.OnCollisionEnter2D(collision); });
}

}  // namespace df
