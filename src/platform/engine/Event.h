#pragma once
// A multicast event: listeners are called in the order they were added. Raising an event with no
// listener does nothing. A listener may add or remove listeners while the event is raised; the
// change takes effect from the next raise.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for remove().
    int add(Handler h) {
        int id = next_++;
        handlers_.push_back({id, std::move(h)});
        return id;
    }
    void remove(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    void clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    void raise(Args... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy)
            if (h) h(args...);
    }
    void operator()(Args... args) const { raise(std::forward<Args>(args)...); }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

}  // namespace engine
