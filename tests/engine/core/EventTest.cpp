/*
 * Pins down how an event treats its subscriptions: order of calls, the end of a subscription
 * through its handle or from inside a handler, the death of the event during an emit, and handlers
 * that join late. Each test emits and then reads what the handlers left in its local variables, so
 * no engine is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

TEST(Event, HandlersRunInSubscriptionOrderWithTheArguments) {
    sr::Event<int, const std::string&> e;
    std::vector<std::string> heard;
    e += [&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); };
    sr::Subscription b = e.connect([&](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
    e.emit(7, "x");
    EXPECT_EQ(heard, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(Event, ASubscriptionEndsWithItsHandle) {
    sr::Event<> e;
    int calls = 0;
    {
        sr::Subscription s = e.connect([&] { ++calls; });
        e.emit();
        // Moving hands over the one subscription: s turns inactive, yet the next emit still
        // reaches the handler.
        sr::Subscription moved = std::move(s);
        EXPECT_FALSE(s.active());
        e.emit();
    }
    e.emit();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(e.empty());
}

TEST(Event, AHandlerThatEndsALaterSubscriptionStopsItAtOnce) {
    sr::Event<> e;
    std::vector<int> order;
    sr::Subscription second;
    sr::Subscription first = e.connect([&] {
        order.push_back(1);
        second.reset();
    });
    second = e.connect([&] { order.push_back(2); });
    e.connect([&] { order.push_back(3); }).reset();  // ended before any emit
    e.emit();
    EXPECT_EQ(order, std::vector<int>{1});
}

TEST(Event, AHandlerMayDestroyTheEventsOwnerAndASubscriptionMayOutliveIt) {
    struct Owner {
        sr::Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int later = 0;
    // The owner dies inside its own emit, so the remaining handlers must not be read from the
    // event's memory.
    owner->changed += [&] { owner.reset(); };
    sr::Subscription s = owner->changed.connect([&] { ++later; });
    owner->changed.emit();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(later, 1) << "subscribed when the emit began";
    s.reset();  // the event is gone: nothing to do
    EXPECT_FALSE(s.active());
}

TEST(Event, HandlersAddedDuringAnEmitWaitForTheNext) {
    sr::Event<> e;
    int added = 0;
    std::vector<sr::Subscription> kept;
    // The handles are kept, as a dropped one would end its subscription.
    e += [&] { kept.push_back(e.connect([&] { ++added; })); };
    e.emit();
    EXPECT_EQ(added, 0);
    e.emit();
    EXPECT_EQ(added, 1);
}

}  // namespace
