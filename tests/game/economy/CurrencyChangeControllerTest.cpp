/*
 * Tests the on-screen money counter against a live balance in a small world without a saved game.
 * The fixture builds the label and counter, each test creates the balance controller before or
 * after them, and changes to the balance then come back as label text and a count of delta events.
 * The order of creation matters, since it decides whether the counter subscribes at once or
 * through its retry.
 */
#include "game/economy/CurrencyChangeController.h"

#include <gtest/gtest.h>

#include "game/economy/CurrencyActions.h"
#include "game/economy/CurrencyController.h"
#include "platform/ui/Text.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;

// The world is declared first because the references below it are initialized from it, in
// declaration order.
struct Counter : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    SceneObject& screen = world.CreateUIObject("Counter");
    platform::ui::Text& label = screen.AddComponent<platform::ui::Text>();
    int deltas = 0;

    // The object is inactive while the counter is added, so the label and the listener are in
    // place before activation first enables it.
    CurrencyChangeController& MakeCounter() {
        screen.SetActive(false);
        auto& c = screen.AddComponent<CurrencyChangeController>();
        c._counterLabel = &label;
        c.onCurrencyDelta.Add([this] { ++deltas; });
        screen.SetActive(true);
        return c;
    }
};

TEST_F(Counter, FollowsEveryChangeInTheShortFormat) {
    auto& cash = world.CreateObject("Cash").AddComponent<CurrencyController>();
    cash.SetCurrentMoney(9999);
    MakeCounter();
    EXPECT_EQ(label.text, "$9999");
    for (auto [add, shown] : {std::pair{1, "$10K"}, std::pair{990000, "$995K"}}) {
        cash.Add(add, false);
        EXPECT_EQ(label.text, shown);
    }
    // One delta per add; the text written on enabling counts for none.
    EXPECT_EQ(deltas, 2);
    cash.Substract(1'000'000 + 1);  // refused: nothing announced
    EXPECT_EQ(deltas, 2);
}

TEST_F(Counter, RetriesUntilTheBalanceAppearsAndResubscribesWhenEnabledAgain) {
    auto& counter = MakeCounter();
    world.StepFrames(42, 1.0f / 60);  // 0.7 s
    // At 0.7 s the balance exists but no attempt has fallen due; 62 frames make about 1.03 s.
    auto& cash = world.CreateObject("Cash").AddComponent<CurrencyController>();
    EXPECT_FALSE(counter.isListening());
    world.StepFrames(20, 1.0f / 60);  // past the second attempt at 1 s
    EXPECT_TRUE(counter.isListening());
    EXPECT_EQ(label.text, "$1000");

    screen.SetActive(false);
    cash.Add(5, false);
    EXPECT_EQ(label.text, "$1000") << "unsubscribed while disabled";
    screen.SetActive(true);
    EXPECT_EQ(label.text, "$1005");
    cash.Add(5, false);
    // The add made while disabled raised no delta, and catching up on enabling raised none either.
    EXPECT_EQ(deltas, 1) << "one subscription, not two";
}

TEST_F(Counter, ADisabledCounterIsNotSubscribedByItsRetry) {
    auto& counter = MakeCounter();
    world.StepFrames(10, 1.0f / 60);
    counter.SetEnabled(false);  // its object stays active, so the retry routine lives on
    world.CreateObject("Cash").AddComponent<CurrencyController>().SetCurrentMoney(7);
    // Two seconds, well past the attempt at 1 s that would have found the balance.
    world.StepFrames(120, 1.0f / 60);
    EXPECT_FALSE(counter.isListening());
    EXPECT_EQ(label.text, "") << "a disabled counter shows nothing new";
}

TEST_F(Counter, DisablingLeavesAReplacingControllersListenersAlone) {
    auto& first = world.CreateObject("Cash").AddComponent<CurrencyController>();
    auto& counter = MakeCounter();
    world.Destroy(first.gameObject());
    world.Step(1.0f / 60);
    auto& second = world.CreateObject("Cash").AddComponent<CurrencyController>();
    int heard = 0;
    second.OnCurrencyChanged.Add([&](std::int32_t) { ++heard; });  // may reuse the old token
    counter.SetEnabled(false);
    second.Add(1, false);
    // Had disabling removed by token from the new controller, this listener could have been lost.
    EXPECT_EQ(heard, 1);
    counter.SetEnabled(true);  // subscribes on the controller there is now
    second.Add(1, false);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(label.text, "$1002");
}

TEST_F(Counter, ActionGetCurrencyWritesThePlainBalance) {
    auto& cash = world.CreateObject("Cash").AddComponent<CurrencyController>();
    cash.SetCurrentMoney(123456);
    platform::vscript::ActionList list;
    list.Add<ActionGetCurrency>()._targetLabel = &label;
    list.Run(cash, nullptr);
    // No dollar sign and no K, unlike the counter's text.
    EXPECT_EQ(label.text, "123456");
}

}  // namespace
}  // namespace breakroom::game
