/*
 * Stores both forms of listener as one callable type under increasing ids, and calls them from
 * copies.
 */
#include "platform/ui/UIEvent.h"

#include <algorithm>

namespace df::ui {

UIEvent::ListenerId UIEvent::AddListener(std::function<void()> listener) {
    return AddListener([call = std::move(listener)](const PointerEventData&) { call(); });
}

UIEvent::ListenerId UIEvent::AddListener(std::function<void(const PointerEventData&)> listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back(Listener{id, std::move(listener)});
    return id;
}

void UIEvent::RemoveListener(ListenerId id) {
    // An id that is unknown or already removed matches nothing and is ignored.
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UIEvent::Invoke(const PointerEventData& data, const std::string& owner) const {
    // Copies: a call may add or remove listeners, or destroy the event's owner.
    const std::vector<UIBinding> wired = bindings;
    // Because of the copy, a listener removed during this pass still gets this call, and one added
    // during it waits for the next Invoke.
    const std::vector<Listener> listening = listeners_;
    for (const UIBinding& b : wired) {
        b.Invoke(owner);
    }
    for (const Listener& l : listening) {
        l.call(data);
    }
}

}  // namespace df::ui
