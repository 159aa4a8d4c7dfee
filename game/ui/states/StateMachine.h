#pragma once
// StateMachine<TClassType, TEnumState, TEnumTransition>: a general-purpose state machine
// keyed by two enumerations, owned by a component (TClassType). It keeps its own copies of
// the state data assets it is given, one per state id, a current state and, when tracking,
// the history of entered states.
//
//   StateMachine<UIStateManager, UIStateId, UIStateTransition> fsm(this, states,
//                                                                 UIStateId::ALLCLOSED);
//   if (fsm.MakeTransition(UIStateTransition::OPENING_POPUP)) { /* now POPUPOPEN */ }
//
// Every misuse is written to the owner's world log with the messages below ("ERROR! " and
// "WARNING! " prefixes, flags as "True"/"False", names from the types' name tables, see
// StateNames.h) and the call returns false where it returns a value. Refused transitions
// (a transition that leads nowhere from the current state) are silent.
//
// Ownership: states live in shared ownership between the map, the current slot and the
// history, so removing or replacing a registered state never leaves the current state or a
// history entry dangling. A change of state asked for while one is under way (from a
// state's Enter or Exit) runs once that change has finished, so states are always entered
// and recorded in the order they were asked for. Main thread only.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/ui/states/State.h"
#include "game/ui/states/StateNames.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace breakroom::game {

template <class TClassType, class TEnumState, class TEnumTransition>
class StateMachine {
public:
    using StateType = State<TClassType, TEnumState, TEnumTransition>;
    using StatePtr = std::shared_ptr<StateType>;

    // Copies each asset that is a StateType into the machine (AddState with overwrite,
    // Initialize, BuildTransitions), logs the others, then SetInitialState(initialState).
    // The log is the owner's world's (the current world's without an owner).
    StateMachine(TClassType* parent, std::span<platform::engine::DataAsset* const> states,
                 TEnumState initialState, bool debug = false, bool trackStates = false)
        : m_Parent(parent), m_Debug(debug) {
        platform::engine::World* world =
            parent ? &parent->world() : platform::engine::World::Current();
        _world = world;
        TrackStates(trackStates);
        for (platform::engine::DataAsset* asset : states) {
            auto* state = dynamic_cast<StateType*>(asset);
            if (!state) {
                Log().Error(fmt::format("State {} is not subclass of {}", AssetClassName(asset),
                                        StateClassName()));
                continue;
            }
            StatePtr copy = state->Clone();
            AddState(copy, true);
            copy->Initialize(*this, m_Parent);
            copy->BuildTransitions();
        }
        SetInitialState(initialState);
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // ---- properties ----
    StateType* CurrentState() const { return m_CurrentState.get(); }
    // The class name of the current state; empty without one.
    std::string CurrentStateName() const {
        return m_CurrentState ? std::string(m_CurrentState->ClassName()) : std::string();
    }
    bool TrackStates() const { return m_TrackStates; }
    // On: history is recorded (the stack is made if there is none). Off: the stack is kept
    // but no longer used.
    void TrackStates(bool track) {
        m_TrackStates = track;
        if (track && !m_StateStack)
            m_StateStack.emplace();
    }
    bool Debug() const { return m_Debug; }
    void Debug(bool debug) { m_Debug = debug; }
    TClassType* Parent() const { return m_Parent; }
    // The registered state of an id, or nullptr.
    StateType* GetState(TEnumState id) const {
        auto it = m_StatesDictionary.find(id);
        return it == m_StatesDictionary.end() ? nullptr : it->second.get();
    }
    std::size_t StateCount() const { return m_StatesDictionary.size(); }
    // The history, oldest first; empty when there is none.
    std::vector<StateType*> History() const {
        std::vector<StateType*> out;
        if (m_StateStack)
            for (const StatePtr& s : *m_StateStack)
                out.push_back(s.get());
        return out;
    }

    // ---- initial state ----
    void SetInitialState(TEnumState id) {
        if (m_DidSetInitialState) {
            Log().Error(
                fmt::format("ERROR! StateMachine<{}>.SetInitialState({}): initial state "
                            "already set.",
                            Owner(), IdName(id)));
            return;
        }
        ChangeState(id);
        m_DidSetInitialState = true;
    }
    void SetInitialState(const StatePtr& state) {
        if (m_DidSetInitialState) {
            Log().Error(
                fmt::format("ERROR! StateMachine<{}>.SetInitialState({}): initial state "
                            "already set.",
                            Owner(), StateName(state.get())));
            return;
        }
        ChangeState(state);
        m_DidSetInitialState = true;
    }

    // ---- transitions ----
    // True only when the state changed (or, asked from inside a change, will change once that
    // change has finished); false when there is no current state (logged), when the
    // transition leads nowhere from the current state (silent) or the change failed (logged).
    bool MakeTransition(TEnumTransition transition) {
        if (!m_CurrentState) {
            Log().Error(
                fmt::format("ERROR! StateMachine<{}>.MakeTransition({}): current state is "
                            "null. Did you forget to set the initial state?",
                            Owner(), TransitionName(transition)));
            return false;
        }
        const TEnumState target = m_CurrentState->GetTransitionState(transition);
        if (target == m_CurrentState->StateID())
            return false;
        return ChangeState(target);
    }

    // To the registered state of `id`; false (logged) when it is the current one or is not
    // registered.
    bool ChangeState(TEnumState id) {
        auto it = m_StatesDictionary.find(id);
        if (it == m_StatesDictionary.end()) {
            Log().Error(
                fmt::format("ERROR! StateMachine<{}>.ChangeState({}): state not found in FSM.",
                            Owner(), IdName(id)));
            return false;
        }
        if (it->second == m_CurrentState) {
            Log().Error(
                fmt::format("ERROR! StateMachine<{}>.ChangeState({}): new state is the "
                            "same as the current state.",
                            Owner(), IdName(id)));
            return false;
        }
        InternalChangeState(it->second, true);
        return true;
    }
    // To `state`, registered or not; false (logged) for none or the current state.
    bool ChangeState(const StatePtr& state) {
        if (!state) {
            Log().Error(fmt::format(
                "ERROR! StateMachine<{}>.ChangeState(null): called with null state.", Owner()));
            return false;
        }
        if (state == m_CurrentState) {
            Log().Error(
                fmt::format("ERROR! StateMachine<{}>.ChangeState({}): new state is the "
                            "same as the current state.",
                            Owner(), StateName(state.get())));
            return false;
        }
        InternalChangeState(state, true);
        return true;
    }

    // Exit of the current state, then Enter of the new one, which becomes current (and, when
    // `isNewState` and tracking, is pushed on the history).
    void InternalChangeState(StatePtr newState, bool isNewState) {
        if (!newState)
            return;
        if (_changing) {
            _pending.emplace_back(std::move(newState), isNewState);
            return;
        }
        _changing = true;
        RunChange(std::move(newState), isNewState);
        while (!_pending.empty()) {
            auto [next, push] = std::move(_pending.front());
            _pending.pop_front();
            RunChange(std::move(next), push);
        }
        _changing = false;
    }

    // Exit of the current state, if any; no current state afterwards.
    void ClearCurrentState() {
        if (StatePtr current = m_CurrentState)
            current->Exit();
        m_CurrentState.reset();
    }

    // ---- states ----
    bool AddState(const StatePtr& newState, bool overwriteIfExists) {
        if (!newState) {
            Log().Error(fmt::format(
                "ERROR! StateMachine<{}>.AddState({}.null, null, {}): called "
                "with null state.",
                Owner(), TypeNameOf(TypeTag<TEnumState>{}), FlagName(overwriteIfExists)));
            return false;
        }
        const TEnumState id = newState->StateID();
        const std::string head =
            fmt::format("StateMachine<{}>.AddState({}, {}, {})", Owner(), IdName(id),
                        newState->ClassName(), FlagName(overwriteIfExists));
        const bool exists = m_StatesDictionary.contains(id);
        if (overwriteIfExists) {
            if (m_Debug)
                Log().Info(fmt::format("{}: state {}", head, exists ? "overwritten." : "added."));
            m_StatesDictionary[id] = newState;
            return true;
        }
        if (m_Debug)
            Log().Info(fmt::format("{}: state added.", head));
        if (exists) {
            Log().Error(fmt::format("ERROR! {}: trying to add state that already exists.", head));
            return false;
        }
        m_StatesDictionary.emplace(id, newState);
        return true;
    }

    bool RemoveState(TEnumState id, bool forceIfCurrent) {
        const std::string head = fmt::format("StateMachine<{}>.RemoveState({}, {}", Owner(),
                                             IdName(id), FlagName(forceIfCurrent));
        auto it = m_StatesDictionary.find(id);
        if (it == m_StatesDictionary.end()) {
            Log().Error(
                fmt::format("ERROR! {}): trying to remove a state that does not exist.", head));
            return false;
        }
        const bool isCurrent = it->second == m_CurrentState;
        if (isCurrent && !forceIfCurrent) {
            Log().Error(fmt::format("ERROR! {}): trying to remove current state.", head));
            return false;
        }
        if (isCurrent) {
            Log().Warning(fmt::format("WARNING! {}): removing current state.", head));
            // The machine is left without a current state; the removed state is not exited.
            m_CurrentState.reset();
        }
        if (m_TrackStates && InStack(it->second))
            Log().Warning(fmt::format("WARNING! {}): removed state is in state stack.", head));
        m_StatesDictionary.erase(it);
        return true;
    }

    // ---- history ----
    void RevertToPreviousState() {
        if (!m_TrackStates) {
            Log().Warning(
                fmt::format("WARNING! StateMachine<{}>.RevertToPreviousState(): stack is "
                            "not enabled. Please enable before calling this method.",
                            Owner()));
            return;
        }
        if (!m_StateStack->empty())
            m_StateStack->pop_back();
        if (!m_StateStack->empty()) {
            StatePtr previous = m_StateStack->back();
            if (m_Debug)
                Log().Info(fmt::format("StateMachine<{}>.RevertToPreviousState(): {}", Owner(),
                                       previous->ClassName()));
            InternalChangeState(std::move(previous), false);
            return;
        }
        Log().Warning(
            fmt::format("WARNING! StateMachine<{}>.RevertToPreviousState(): state stack "
                        "is empty. Current state: {}.",
                        Owner(), StateName(m_CurrentState.get())));
    }
    bool HasHistory() const { return m_StateStack && !m_StateStack->empty(); }
    void ClearHistory() {
        if (!m_TrackStates) {
            Log().Warning(fmt::format(
                "WARNING! StateMachine<{}>.ClearHistory(): stack is not enabled. No changes.",
                Owner()));
            return;
        }
        m_StateStack->clear();
    }

    // ---- queries ----
    bool IsInState(TEnumState id) const {
        if (!m_CurrentState)
            return false;
        auto it = m_StatesDictionary.find(id);
        return it != m_StatesDictionary.end() && it->second == m_CurrentState;
    }
    // Whether the current state's exact class is T.
    template <class T>
    bool IsInState() const {
        return m_CurrentState && typeid(*m_CurrentState) == typeid(T);
    }

    // Leaves the current state, drops the history (when tracking), the owner and the states.
    void Destroy() {
        ClearCurrentState();
        if (m_TrackStates)
            ClearHistory();
        m_Parent = nullptr;
        m_StatesDictionary.clear();
        _pending.clear();
    }

    // ---- forwarding from the owner ----
    void Update() {
        if (StatePtr s = m_CurrentState)
            s->Update();
    }
    void FixedUpdate() {
        if (StatePtr s = m_CurrentState)
            s->FixedUpdate();
    }
    void OnTriggerEnter(platform::engine::Component* other) {
        if (StatePtr s = m_CurrentState)
            s->OnTriggerEnter(other);
    }
    void OnTriggerStay(platform::engine::Component* other) {
        if (StatePtr s = m_CurrentState)
            s->OnTriggerStay(other);
    }
    void OnTriggerExit(platform::engine::Component* other) {
        if (StatePtr s = m_CurrentState)
            s->OnTriggerExit(other);
    }
    void OnCollisionEnter(platform::engine::Component* other) {
        if (StatePtr s = m_CurrentState)
            s->OnCollisionEnter(other);
    }
    void OnCollisionStay(platform::engine::Component* other) {
        if (StatePtr s = m_CurrentState)
            s->OnCollisionStay(other);
    }
    void OnCollisionExit(platform::engine::Component* other) {
        if (StatePtr s = m_CurrentState)
            s->OnCollisionExit(other);
    }

    // ---- names, for the messages of the machine and its states ----
    platform::engine::Log& Log() const {
        static thread_local platform::engine::Log orphan;
        return _world ? _world->log : orphan;
    }
    static std::string Owner() { return std::string(TypeNameOf(TypeTag<TClassType>{})); }
    static std::string IdName(TEnumState id) {
        return fmt::format("{}.{}", TypeNameOf(TypeTag<TEnumState>{}), ValueNameOf(id));
    }
    static std::string TransitionName(TEnumTransition t) {
        return fmt::format("{}.{}", TypeNameOf(TypeTag<TEnumTransition>{}), ValueNameOf(t));
    }
    static std::string StateName(const StateType* state) {
        return state ? std::string(state->ClassName()) : std::string("null");
    }
    // "State<UIStateManager, UIStateId, UIStateTransition>".
    static std::string StateClassName() {
        return fmt::format("State<{}, {}, {}>", Owner(), TypeNameOf(TypeTag<TEnumState>{}),
                           TypeNameOf(TypeTag<TEnumTransition>{}));
    }

private:
    void RunChange(StatePtr newState, bool isNewState) {
        if (m_Debug)
            Log().Info(fmt::format("StateMachine<{}>.InternalChangeState({}).", Owner(),
                                   newState->ClassName()));
        if (StatePtr current = m_CurrentState) {
            if (m_Debug)
                Log().Info(
                    fmt::format("StateMachine<{}>.InternalChangeState({}): leaving current "
                                "state {}.",
                                Owner(), newState->ClassName(), current->ClassName()));
            current->Exit();
        }
        m_CurrentState = newState;
        if (m_Debug)
            Log().Info(
                fmt::format("StateMachine<{}>.InternalChangeState({}): entering new state "
                            "{}.",
                            Owner(), newState->ClassName(), newState->ClassName()));
        newState->Enter();
        if (isNewState && m_TrackStates)
            m_StateStack->push_back(newState);
    }

    bool InStack(const StatePtr& state) const {
        if (!m_StateStack)
            return false;
        for (const StatePtr& s : *m_StateStack)
            if (s == state)
                return true;
        return false;
    }

    std::string AssetClassName(const platform::engine::DataAsset* asset) const {
        if (!asset)
            return "null";
        if (_world)
            return platform::content::TypeRegistry::Of(*_world).DisplayName(typeid(*asset));
        return platform::content::ShortTypeName(typeid(*asset));
    }

    TClassType* m_Parent = nullptr;
    std::map<TEnumState, StatePtr> m_StatesDictionary;
    StatePtr m_CurrentState;
    std::optional<std::vector<StatePtr>> m_StateStack;  // top at the back
    bool m_DidSetInitialState = false;
    bool m_TrackStates = false;
    bool m_Debug = false;

    platform::engine::World* _world = nullptr;
    bool _changing = false;
    std::deque<std::pair<StatePtr, bool>> _pending;
};

// ---- State members that need the machine ----

template <class TClassType, class TEnumState, class TEnumTransition>
bool State<TClassType, TEnumState, TEnumTransition>::AddTransition(TEnumTransition transition,
                                                                   TEnumState state,
                                                                   bool overwriteIfExists) {
    const std::string body = fmt::format(
        "{} - State.AddTransition({}, {}, {})", ValueNameOf(m_StateID),
        Machine::TransitionName(transition), Machine::IdName(state), FlagName(overwriteIfExists));
    const bool debug = m_FSM && m_FSM->Debug();
    const bool exists = m_TransitionDictionary.contains(transition);
    if (overwriteIfExists) {
        if (debug)
            m_FSM->Log().Info(
                fmt::format("{}: transition {}", body, exists ? "overwritten." : "added."));
        m_TransitionDictionary[transition] = state;
        return true;
    }
    if (debug)
        m_FSM->Log().Info(fmt::format("{}: transition added.", body));
    if (exists) {
        if (m_FSM)
            m_FSM->Log().Error(
                fmt::format("ERROR! {}: trying to add transition that already exists.", body));
        return false;
    }
    m_TransitionDictionary.emplace(transition, state);
    return true;
}

template <class TClassType, class TEnumState, class TEnumTransition>
bool State<TClassType, TEnumState, TEnumTransition>::RemoveTransition(TEnumTransition transition) {
    if (m_TransitionDictionary.erase(transition) > 0)
        return true;
    if (m_FSM)
        m_FSM->Log().Error(
            fmt::format("ERROR! {} State.RemoveTransition({}): trying to remove a "
                        "transition that does not exist.",
                        ValueNameOf(m_StateID), Machine::TransitionName(transition)));
    return false;
}

template <class TClassType, class TEnumState, class TEnumTransition>
bool State<TClassType, TEnumState, TEnumTransition>::MakeTransition(TEnumTransition transition) {
    return m_FSM && m_FSM->MakeTransition(transition);
}

}  // namespace breakroom::game
