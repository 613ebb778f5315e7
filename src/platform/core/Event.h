#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace df {

// A multicast callback list: subscribers come and go at any time, also from inside a call.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        const int id = ++lastId_;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Unsubscribe(int id) {
        for (auto& [hid, h] : handlers_) {
            if (hid == id) {
                h = nullptr;
            }
        }
    }
    void Raise(Args... args) {
        // Copy: a handler may subscribe or unsubscribe while the event runs.
        const auto snapshot = handlers_;
        for (const auto& [id, h] : snapshot) {
            if (h && IsLive(id)) {
                h(args...);
            }
        }
        std::erase_if(handlers_, [](const auto& e) { return !e.second; });
    }
    bool empty() const {
        for (const auto& e : handlers_) {
            if (e.second) {
                return false;
            }
        }
        return true;
    }

  private:
    bool IsLive(int id) const {
        for (const auto& [hid, h] : handlers_) {
            if (hid == id) {
                return static_cast<bool>(h);
            }
        }
        return false;
    }
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace df
