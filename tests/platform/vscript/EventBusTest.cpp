/*
 * Checks how named events travel from a dispatch to their subscribers. Listener components on
 * separate objects write their id and the invoker's name to one journal, so a single comparison
 * covers who was called, in which order and for whom. A listener's `then` hook runs in the middle
 * of a dispatch, which lets tests subscribe, unsubscribe, dispatch again or throw at that point.
 * Names are normalised on the way in, so different spellings meet at the same event.
 */
#include "platform/vscript/EventBus.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace breakroom::platform::vscript {
namespace {

using Journal = std::vector<std::string>;

// A subscribing component that notes each event it receives, and may act on it.
class Listener : public engine::Component {
public:
    Listener(Journal& journal, std::string id) : journal(&journal), id(std::move(id)) {}
    // The line is written before the hook runs. A listener that throws or dispatches again is
    // therefore still recorded first, and the expected journals depend on that order.
    void OnEvent(engine::SceneObject* invoker) {
        journal->push_back(id + "<" + (invoker ? invoker->name() : "none"));
        if (then)
            then();
    }
    // A second callback on the same component, needed to show that unsubscribing compares the
    // method and not just the owner.
    void Other(engine::SceneObject*) { journal->push_back(id + ".other"); }
    // Builds a new subscriber on each call. Unsubscribing with such a copy works because a match
    // is made on owner and method.
    EventBus::Subscriber Callback() {
        return EventBus::Subscriber::Bind<&Listener::OnEvent>(*this);
    }

    Journal* journal;
    std::string id;
    std::function<void()> then;
};

struct BusFixture : ::testing::Test {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    EventBus& bus = EventBus::Of(world);
    Journal j;
    engine::SceneObject& invoker = world.CreateObject("Invoker");

    Listener& Make(const std::string& id) {
        return world.CreateObject(id).AddComponent<Listener>(j, id);
    }
};

TEST(EventBusNames, AreTrimmedBlanksDashedAndLowerCased) {
    struct Case {
        const char* written;
        const char* matched;
    };
    // Trimming comes before dashing, or the outer blanks would turn into dashes as well. Inner
    // blanks are replaced one by one, so two of them give two dashes, and other characters such as
    // "_" and "!" stay.
    const Case cases[] = {
        {"my-event", "my-event"},
        {"My Event", "my-event"},
        {"  Level Done\t", "level-done"},
        {"LEVEL  DONE", "level--done"},
        {"", ""},
        {"   ", ""},
        {"Go_Now!", "go_now!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventBus::NormalizeName(c.written), c.matched) << '"' << c.written << '"';
}

TEST_F(BusFixture, DispatchReachesEverySubscriberOfTheNameInOrderWithTheInvoker) {
    auto& a = Make("a");
    auto& b = Make("b");
    auto& other = Make("other");
    bus.Subscribe("My Event", a.Callback());
    bus.Subscribe("my-event", b.Callback());
    bus.Subscribe("another", other.Callback());
    bus.Dispatch(" MY EVENT ", &invoker);
    EXPECT_EQ(j, (Journal{"a<Invoker", "b<Invoker"}));
    j.clear();
    // An event without subscribers is simply ignored: the journal afterwards holds only the lines
    // of the next dispatch.
    bus.Dispatch("nobody-listens", &invoker);
    bus.Dispatch("my-event", nullptr);
    EXPECT_EQ(j, (Journal{"a<none", "b<none"}));
}

TEST_F(BusFixture, UnsubscribeRemovesExactlyThatCallbackOfThatOwner) {
    auto& a = Make("a");
    auto& b = Make("b");
    bus.Subscribe("e", a.Callback());
    bus.Subscribe("e", EventBus::Subscriber::Bind<&Listener::Other>(a));
    bus.Subscribe("e", b.Callback());
    // Subscribing again is not merged with the first time, hence the count of 4 for three
    // different callbacks.
    bus.Subscribe("e", a.Callback());  // twice: runs twice
    EXPECT_EQ(bus.SubscriberCount("e"), 4u);

    EXPECT_FALSE(bus.Unsubscribe("elsewhere", a.Callback()));
    // Removal takes the most recent match. Had the first one gone, the journal would read
    // "a.other", "b", "a" instead of starting with "a".
    EXPECT_TRUE(bus.Unsubscribe("E", a.Callback())) << "the name rules apply here too";
    bus.Dispatch("e", &invoker);
    EXPECT_EQ(j, (Journal{"a<Invoker", "a.other", "b<Invoker"})) << "the latest one went";
    j.clear();
    EXPECT_TRUE(bus.Unsubscribe("e", a.Callback()));
    EXPECT_FALSE(bus.Unsubscribe("e", a.Callback()));
    bus.Dispatch("e", &invoker);
    EXPECT_EQ(j, (Journal{"a.other", "b<Invoker"}));
}

TEST_F(BusFixture, ChangesDuringADispatchApplyFromTheirMomentOn) {
    auto& a = Make("a");
    auto& b = Make("b");
    auto& c = Make("c");
    auto& late = Make("late");
    bus.Subscribe("e", a.Callback());
    bus.Subscribe("e", b.Callback());
    bus.Subscribe("e", c.Callback());
    // a removes c (not called afterwards), b adds a newcomer (called from the next dispatch)
    // and enough other names to grow the table while the dispatch runs.
    a.then = [&] { bus.Unsubscribe("e", c.Callback()); };
    // The newcomer joins a list that is being walked, and the 64 extra names may move the storage
    // that holds it, so the dispatch must not depend on entries staying in place.
    b.then = [&] {
        bus.Subscribe("e", late.Callback());
        for (int i = 0; i < 64; ++i)
            bus.Subscribe(fmt::format("name-{}", i), late.Callback());
        b.then = nullptr;
    };
    bus.Dispatch("e", &invoker);
    EXPECT_EQ(j, (Journal{"a<Invoker", "b<Invoker"}));
    j.clear();
    a.then = nullptr;
    // The second dispatch shows the lasting effect of both changes: c is still gone and the
    // newcomer comes last, in order of subscribing.
    bus.Dispatch("e", &invoker);
    EXPECT_EQ(j, (Journal{"a<Invoker", "b<Invoker", "late<Invoker"}));
}

TEST_F(BusFixture, ASubscriberMayUnsubscribeItselfOrDispatchAgain) {
    auto& a = Make("a");
    auto& b = Make("b");
    bus.Subscribe("e", a.Callback());
    bus.Subscribe("e", b.Callback());
    int depth = 0;
    a.then = [&] {
        bus.Unsubscribe("e", a.Callback());
        if (depth++ == 0)
            bus.Dispatch("e", nullptr);  // nested: a is already gone
    };
    bus.Dispatch("e", &invoker);
    EXPECT_EQ(j, (Journal{"a<Invoker", "b<none", "b<Invoker"}));
    EXPECT_EQ(bus.SubscriberCount("e"), 1u);
}

TEST_F(BusFixture, DestroyedOwnersAreSkippedAndAFailingSubscriberDoesNotStopTheOthers) {
    engine::LogCapture log(world.log);
    auto& gone = Make("gone");
    auto& failing = Make("failing");
    auto& b = Make("b");
    bus.Subscribe("e", gone.Callback());
    bus.Subscribe("e", failing.Callback());
    bus.Subscribe("e", b.Callback());
    failing.then = [] { throw std::runtime_error("boom"); };
    // The subscription outlives its owner, so the dispatch has to notice that the component no
    // longer exists and pass over it.
    world.DestroyImmediate(gone.gameObject());  // without unsubscribing
    bus.Dispatch("e", &invoker);
    EXPECT_EQ(j, (Journal{"failing<Invoker", "b<Invoker"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Named event 'e': a subscriber failed: boom"));
    // The entry of the destroyed owner has been dropped, while the subscriber that threw keeps its
    // place.
    EXPECT_EQ(bus.SubscriberCount("e"), 2u);
}

TEST_F(BusFixture, IsShuttingDownWhileTheApplicationQuits) {
    EXPECT_FALSE(bus.IsShuttingDown());
    bool seen = false;
    struct Watch : engine::Component {
        EventBus* bus = nullptr;
        bool* seen = nullptr;
        // Reads the flag at the moment of destruction, through pointers that must both be set
        // before the world shuts down.
        void OnDestroy() override { *seen = bus->IsShuttingDown(); }
    };
    auto& w = world.CreateObject("w").AddComponent<Watch>();
    w.bus = &bus;
    w.seen = &seen;
    world.Shutdown();
    EXPECT_TRUE(seen) << "components being destroyed by the exit see the flag";
}

}  // namespace
}  // namespace breakroom::platform::vscript
