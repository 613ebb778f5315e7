#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIBinding.h"

namespace df::ui {

// A UI event (a click, a press, a release): the calls wired in the scene file run first, in
// file order, then the listeners code added, in the order they were added. A clone copies
// the scene file's calls only; listeners belong to the object they were added to.
class UIEvent {
  public:
    using ListenerId = int;

    ListenerId AddListener(std::function<void()> listener);
    ListenerId AddListener(std::function<void(const PointerEventData&)> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // `owner` names the UI object in warnings about bindings whose target has gone.
    void Invoke(const PointerEventData& data, const std::string& owner) const;

    std::vector<UIBinding> bindings;

  private:
    struct Listener {
        ListenerId id;
        std::function<void(const PointerEventData&)> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace df::ui

namespace df {

// A list of bindings in scene files.
template <>
struct FieldTraits<ui::UIEvent> {
    static bool Read(const nlohmann::json& j, ui::UIEvent& v, const LoadContext& ctx) {
        return FieldTraits<std::vector<ui::UIBinding>>::Read(j, v.bindings, ctx);
    }
    static void Copy(const ui::UIEvent& a, ui::UIEvent& b, const CloneMap& map) {
        FieldTraits<std::vector<ui::UIBinding>>::Copy(a.bindings, b.bindings, map);
    }
};

}  // namespace df
