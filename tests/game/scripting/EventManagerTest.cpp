/*
 * Checks that a raised event reaches the callbacks registered under its exact identifier, at once
 * and in order, while a queued notification waits until it is asked for. Listeners write what they
 * receive into one shared journal, so its content shows both who was called and in which order.
 * Records travel as a base type, and the tests cast them back to reach the typed argument. The
 * last test changes the set of listeners around and during a raise.
 */
#include "game/scripting/EventManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace breakroom::game {
namespace {

using namespace platform::engine;

using Journal = std::vector<std::string>;

class Listener : public Component {
public:
    Journal* journal = nullptr;
    std::string id;
    // Writes through journal without a check, so it must be set before the first event; Make does
    // that.
    void OnEvent(const BaseEvent& e) { journal->push_back(id + ":" + e.identifier); }
    void OnFlag(const BaseEvent& e) {
        // The callback only sees the base type. The cast succeeds only if the manager passed on
        // the BoolEvent itself and not a sliced copy.
        const auto* b = dynamic_cast<const BoolEvent*>(&e);
        journal->push_back(id + ":" + (b ? e.GenericParams().at("flag") : "not a BoolEvent"));
    }
    // Builds a new value on each call, so unregistering with it works only because callbacks are
    // compared by target and not by identity.
    EventManager::Callback Callback() {
        return EventManager::Callback::Bind<&Listener::OnEvent>(*this);
    }
};

struct ManagerFixture : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    EventManager& manager = world.CreateObject("Events").AddComponent<EventManager>();
    Journal j;

    Listener& Make(const std::string& id) {
        auto& l = world.CreateObject(id).AddComponent<Listener>();
        l.journal = &j;
        l.id = id;
        return l;
    }
};

TEST_F(ManagerFixture, RaiseCallsTheListenersOfTheIdentifierInRegistrationOrder) {
    auto& a = Make("a");
    auto& b = Make("b");
    EXPECT_EQ(EventManager::Instance(), &manager);
    manager.RaiseEvent("OnAllUIClosed");  // before anyone registered: lost
    manager.RegisterForEvent("OnAllUIClosed", a.Callback());
    manager.RegisterForEvent("OnAllUIClosed", b.Callback());
    // A registration under another identifier; b must still appear only once for the event raised
    // below.
    manager.RegisterForEvent("OnTutorialEnded", b.Callback());
    EXPECT_TRUE(j.empty());
    manager.RaiseEvent("OnAllUIClosed");
    EXPECT_EQ(j, (Journal{"a:OnAllUIClosed", "b:OnAllUIClosed"}));
    j.clear();
    manager.RaiseEvent("onalluiclosed");
    EXPECT_TRUE(j.empty()) << "identifiers are exact";
}

TEST_F(ManagerFixture, UnregisterRemovesThatCallbackAndIsSkippedWithoutAManager) {
    auto& a = Make("a");
    auto& b = Make("b");
    manager.RegisterForEvent("e", a.Callback());
    manager.RegisterForEvent("e", b.Callback());
    manager.RegisterForEvent("e", a.Callback());  // twice: runs twice
    manager.RaiseEvent("e");
    EXPECT_EQ(j, (Journal{"a:e", "b:e", "a:e"}));
    j.clear();
    // Removes one of a's two registrations, the later one: the order a, b, a becomes a, b.
    // Removing the earlier one would give b, a.
    EventManager::UnRegisterForEvent("e", a.Callback());
    EventManager::UnRegisterForEvent("unknown", a.Callback());
    manager.RaiseEvent("e");
    EXPECT_EQ(j, (Journal{"a:e", "b:e"}));

    world.Destroy(manager.gameObject());
    // Lets the destruction take effect before Instance is read.
    world.Step(0.1f);
    EXPECT_EQ(EventManager::Instance(), nullptr);
    // The call is static, so a listener that outlives the manager can still unregister without
    // looking for an instance first.
    EventManager::UnRegisterForEvent("e", b.Callback());  // silently skipped
}

TEST_F(ManagerFixture, TypedRecordsCarryTheirArgumentAndItsTextForm) {
    auto& a = Make("a");
    manager.RegisterForEvent("flagged", EventManager::Callback::Bind<&Listener::OnFlag>(a));
    manager.RaiseEvent("flagged", true, "flag");
    EXPECT_EQ(j, (Journal{"a:True"}));

    struct Case {
        std::unique_ptr<BaseEvent> record;
        const char* text;
    };
    auto& player = world.CreateObject("Player");
    // Booleans are written with a capital letter. An object is written as its name with its type
    // in brackets, and a component uses the name of the object it sits on.
    Case cases[] = {
        {std::make_unique<BoolEvent>("id", false, "arg"), "False"},
        {std::make_unique<IntEvent>("id", -42, "arg"), "-42"},
        {std::make_unique<FloatEvent>("id", 1.5f, "arg"), "1.5"},
        {std::make_unique<StringEvent>("id", "hello", "arg"), "hello"},
        {std::make_unique<ObjectEvent>("id", &player, "arg"), "Player (SceneObject)"},
        {std::make_unique<ObjectEvent>("id", &a, "arg"), "a (Listener)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record->GenericParams().size(), 1u);
        EXPECT_EQ(c.record->GenericParams().at("arg"), c.text);
    }
    EXPECT_TRUE(BaseEvent("plain").GenericParams().empty());
}

TEST_F(ManagerFixture, NotificationsQueuePerIdentifierOldestFirst) {
    auto& a = Make("a");
    // Registered only to show that AddNotification, unlike RaiseEvent, leaves listeners alone.
    manager.RegisterForEvent("n", a.Callback());
    manager.AddNotification("n", 1, "count");
    manager.AddNotification("n", "two", "label");
    manager.AddNotification("other");
    EXPECT_TRUE(j.empty()) << "queueing calls no listener";

    std::unique_ptr<BaseEvent> e;
    ASSERT_TRUE(manager.TryGetPendingNotification("n", e));
    // A cast to a reference throws if the record has another type, so a wrong order in the queue
    // fails here too.
    EXPECT_EQ(dynamic_cast<IntEvent&>(*e).argument, 1);
    ASSERT_TRUE(manager.TryGetPendingNotification("n", e));
    EXPECT_EQ(dynamic_cast<StringEvent&>(*e).argument, "two");
    // The queue is empty now, and e still holds the "two" record. The failed call has to clear it,
    // so that a caller cannot take the old record for a new one.
    EXPECT_FALSE(manager.TryGetPendingNotification("n", e));
    EXPECT_EQ(e, nullptr);
    EXPECT_FALSE(manager.TryGetPendingNotification("never", e));
    ASSERT_TRUE(manager.TryGetPendingNotification("other", e));
    EXPECT_EQ(e->identifier, "other");
}

// Removes another callback from the identifier being raised while the manager is still going
// through its listeners.
class Unregisterer : public Component {
public:
    EventManager::Callback victim;
    Journal* journal = nullptr;
    void OnEvent(const BaseEvent& e) {
        journal->push_back(fmt::format("unregisterer:{}", e.identifier));
        EventManager::UnRegisterForEvent(e.identifier, victim);
    }
};

TEST_F(ManagerFixture, DestroyedListenersAreSkippedAndRemovalDuringARaiseHolds) {
    auto& gone = Make("gone");
    auto& b = Make("b");
    auto& u = world.CreateObject("u").AddComponent<Unregisterer>();
    u.journal = &j;
    u.victim = b.Callback();
    manager.RegisterForEvent("e", gone.Callback());
    // Registered ahead of b on purpose: the removal can only be seen if it happens before b's
    // turn.
    manager.RegisterForEvent("e", EventManager::Callback::Bind<&Unregisterer::OnEvent>(u));
    manager.RegisterForEvent("e", b.Callback());
    // The listener goes without unregistering, so its callback is still in the list when the event
    // is raised, and the manager has to pass over it.
    world.DestroyImmediate(gone.gameObject());
    manager.RaiseEvent("e");
    EXPECT_EQ(j, (Journal{"unregisterer:e"})) << "gone is skipped, b removed before its turn";
}

}  // namespace
}  // namespace breakroom::game
