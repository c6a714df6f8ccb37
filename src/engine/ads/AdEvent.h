#pragma once
#include <functional>
#include <vector>

namespace sr::ads {

// One event source with any number of handlers. A handler may destroy the ad that raised it.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void subscribe(Handler h) { handlers_.push_back(std::move(h)); }
    AdEvent& operator+=(Handler h) {
        subscribe(std::move(h));
        return *this;
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void emit(Args... args) const {
        auto copy = handlers_;  // the owner may be gone after the first handler
        for (auto& h : copy)
            if (h) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace sr::ads
