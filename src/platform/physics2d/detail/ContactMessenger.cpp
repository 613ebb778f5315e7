/*
 * Calls the trigger or collision callbacks on the components of the receiving object. Both senders
 * go through ForEachComponent, which first collects the components whose class handles the event
 * and then calls them one by one, checking before each call that the contact and the component
 * still exist. Nothing is kept between calls.
 */
#include "platform/physics2d/detail/ContactMessenger.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Collision2D.h"

namespace df {

namespace {

using Event = ContactMessenger::TriggerEvent;

// Reads flags of the class, so a component without the callback never enters the snapshot.
bool Handles(const ClassInfo& info, Event event) {
    switch (event) {
        case Event::Enter:
            return info.hasTriggerEnter;
        case Event::Stay:
            return info.hasTriggerStay;
        case Event::Exit:
            return info.hasTriggerExit;
    }
    return false;
}

// The components that take part: a snapshot, as callbacks may add or remove components. Most
// objects have one handler or none, so the snapshot usually fits on the stack.
template <class Takes, class Call>
void ForEachComponent(Collider2D& receiver, const ContactMessenger::StillValid& stillValid,
                      Takes takes, Call call) {
    constexpr size_t kInline = 4;
    struct Target {
        Component* component;
        std::shared_ptr<Lifeline> life;
    };
    // The first four targets go here and later ones into the vector, so the sixth (i = 5) is
    // moreTargets[1]. Both loops must split at kInline in the same way.
    std::array<Target, kInline> inlineTargets;
    std::vector<Target> moreTargets;
    size_t count = 0;
    for (const auto& c : receiver.gameObject()->components()) {
        if (!takes(c->classInfo())) {
            continue;  // its callback does nothing
        }
        if (count < kInline) {
            // Sharing the lifeline lets the loop below ask whether the component still exists
            // without touching the component itself.
            inlineTargets[count] = {c.get(), c->lifeline()};
        } else {
            moreTargets.push_back({c.get(), c->lifeline()});
        }
        ++count;
    }
    for (size_t i = 0; i < count; ++i) {
        Target& t = i < kInline ? inlineTargets[i] : moreTargets[i - kInline];
        // A contact that is gone ends the delivery for all remaining components, while a destroyed
        // component is merely skipped.
        if (!stillValid()) {
            return;
        }
        if (t.life->object) {
            call(*t.component);
        }
    }
}

}  // namespace

void ContactMessenger::SendTrigger(TriggerEvent event, Collider2D& receiver, Collider2D& other,
                                   const StillValid& stillValid) {
    // The lambdas here and in SendCollision may hold a bare pointer or reference because
    // ForEachComponent finishes before the sender returns.
    Collider2D* o = &other;
    const auto takes = [event](const ClassInfo& info) { return Handles(info, event); };
    ForEachComponent(receiver, stillValid, takes, [event, o](Component& c) {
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
    const auto takes = [](const ClassInfo& info) { return info.hasCollisionEnter; };
    ForEachComponent(receiver, stillValid, takes,
                     [&collision](Component& c) { c.OnCollisionEnter2D(collision); });
}

}  // namespace df
