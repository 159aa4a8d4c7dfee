#pragma once
// Test kinds: actions that note what they do into a journal, so a test can read the order in
// which a list ran them, and at which frame.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/World.h"
#include "platform/vscript/ActionList.h"
#include "platform/vscript/Condition.h"

namespace breakroom::platform::vscript::testing {

using Journal = std::vector<std::string>;

inline std::string At(const engine::World& world) {
    return fmt::format("@{}", world.time.frameCount());
}

// Instant: notes its name (and the target's).
class Note : public Action {
public:
    Note(Journal& j, std::string name, std::function<void()> then = {})
        : journal(&j), name(std::move(name)), then(std::move(then)) {}
    bool InstantExecute(engine::SceneObject* target, ActionList&, int) override {
        journal->push_back(name + (target ? "<" + target->name() : ""));
        if (then)
            then();
        return true;
    }
    Journal* journal;
    std::string name;
    std::function<void()> then;
};

// Across frames: waits `frames` frames (or until stopped), then hands back `result`.
class WaitFrames : public Action {
public:
    enum class Then { Jump, Other, Nothing };
    WaitFrames(Journal& j, std::string name, int frames, Then then = Then::Jump, int jump = 0)
        : journal(&j), name(std::move(name)), frames(frames), then(then), jump(jump) {}

    ActionStep Execute(engine::SceneObject*, ActionList& list, int) override {
        engine::World& world = list.host()->world();
        forceStop = false;
        journal->push_back(name + " starts" + At(world));
        for (int i = 0; i < frames && !forceStop; ++i)
            co_await engine::WaitFrame{};
        journal->push_back(name + (forceStop ? " stopped" : " ends") + At(world));
        if (then == Then::Jump) {
            co_yield jump;
        } else if (then == Then::Other) {
            co_yield std::string("done");
        } else {
            co_yield EndList{};
        }
    }
    void Stop() override {
        forceStop = true;
        ++stops;
    }

    Journal* journal;
    std::string name;
    int frames;
    Then then;
    int jump;
    bool forceStop = false;
    int stops = 0;
};

// Across frames without waiting, handing back nothing at all.
class HandBackNothing : public Action {
public:
    ActionStep Execute(engine::SceneObject*, ActionList&, int) override { co_return; }
};

// Fails in its instant step, or in its step across frames after a frame.
class Failing : public Action {
public:
    explicit Failing(bool acrossFrames) : acrossFrames(acrossFrames) {}
    bool InstantExecute(engine::SceneObject*, ActionList&, int) override {
        if (!acrossFrames)
            throw std::runtime_error("instant failure");
        return false;
    }
    ActionStep Execute(engine::SceneObject*, ActionList&, int) override {
        co_await engine::WaitFrame{};
        throw std::runtime_error("late failure");
    }
    bool acrossFrames;
};

class Fixed : public Condition {
public:
    explicit Fixed(bool answer) : answer(answer) {}
    bool Check(engine::SceneObject*) override { return answer; }
    bool answer;
};

}  // namespace breakroom::platform::vscript::testing
