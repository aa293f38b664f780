// Multicast callbacks (authored events, button clicks): add, remove, invoke.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace vantor {

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId AddListener(Fn fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    // Listeners added while it runs wait for the next invoke; removed ones are skipped.
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& l : snapshot)
            if (l.fn) l.fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace vantor
