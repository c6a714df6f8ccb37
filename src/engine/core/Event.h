#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sr {

// Ends one subscription to an Event when it is reset or destroyed. Outliving the event is fine.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }
    bool active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// One source of notifications with any number of handlers, called in the order they subscribed.
// A handler may end subscriptions or destroy the event's owner while it runs: the handlers that
// were subscribed when emit began and are still subscribed are called.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // For handlers that live as long as the event (the event's owner wires them).
    void subscribe(Handler h) { slots_->list.push_back({slots_->next++, std::move(h)}); }
    Event& operator+=(Handler h) {
        subscribe(std::move(h));
        return *this;
    }
    // For a subscriber that may go first: the handler is dropped with the returned subscription.
    [[nodiscard]] Subscription connect(Handler h) {
        const std::uint64_t id = slots_->next++;
        slots_->list.push_back({id, std::move(h)});
        std::weak_ptr<Slots> weak = slots_;
        return Subscription([weak, id] {
            if (auto slots = weak.lock()) slots->drop(id);
        });
    }

    void clear() { slots_->list.clear(); }
    bool empty() const { return slots_->list.empty(); }
    std::size_t size() const { return slots_->list.size(); }

    void emit(Args... args) const {
        const std::shared_ptr<Slots> keep = slots_;  // the event itself may be gone after a handler
        const std::vector<Slot> copy = keep->list;
        for (const Slot& s : copy)
            if (s.handler && keep->has(s.id)) s.handler(args...);
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
    };
    struct Slots {
        std::vector<Slot> list;
        std::uint64_t next = 1;
        bool has(std::uint64_t id) const {
            return std::any_of(list.begin(), list.end(), [id](const Slot& s) { return s.id == id; });
        }
        void drop(std::uint64_t id) {
            std::erase_if(list, [id](const Slot& s) { return s.id == id; });
        }
    };
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace sr
