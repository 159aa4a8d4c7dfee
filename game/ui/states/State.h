#pragma once
// State<TClassType, TEnumState, TEnumTransition>: one state of a StateMachine keyed by two
// enumerations, a state id and a transition id. A state is a data asset (its id is set in
// content); the machine works on its own copy of each (Clone), which Initialize ties to the
// machine and its owner. Each state knows where its transitions lead (AddTransition, usually
// from BuildTransitions); a transition it does not know leads back to itself.
//
// Concrete states supply Enter, Update, FixedUpdate, Exit and BuildTransitions, and their
// own class name and copy. Routines a state runs across frames are hosted by the owner
// component, so they stop with it.
//
// The messages it logs are those of its machine (see StateMachine.h); include StateMachine.h
// to use a state.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

template <class TClassType, class TEnumState, class TEnumTransition>
class StateMachine;

template <class TClassType, class TEnumState, class TEnumTransition>
class State : public platform::engine::DataAsset {
public:
    using Machine = StateMachine<TClassType, TEnumState, TEnumTransition>;

    // Editor-set: the state's id.
    TEnumState m_StateID{};

    TClassType* Parent() const { return m_Parent; }
    Machine* FSM() const { return m_FSM; }
    TEnumState StateID() const { return m_StateID; }
    // The owner's scene object and transform; nullptr without an owner.
    platform::engine::SceneObject* gameObject() const {
        return m_Parent ? &m_Parent->gameObject() : nullptr;
    }
    platform::engine::Transform* transform() const {
        return m_Parent ? &m_Parent->transform() : nullptr;
    }

    // The class name the machine's messages print ("UIStatePopUpOpen").
    virtual std::string_view ClassName() const = 0;
    // A fresh copy with the same id, not yet initialized.
    virtual std::shared_ptr<State> Clone() const = 0;

    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual void Exit() = 0;
    virtual void BuildTransitions() = 0;
    // Contact notifications of the owner's object, forwarded by the machine; `other` is the
    // other side's collider. They do nothing unless overridden.
    virtual void OnTriggerEnter(platform::engine::Component* /*other*/) {}
    virtual void OnTriggerStay(platform::engine::Component* /*other*/) {}
    virtual void OnTriggerExit(platform::engine::Component* /*other*/) {}
    virtual void OnCollisionEnter(platform::engine::Component* /*other*/) {}
    virtual void OnCollisionStay(platform::engine::Component* /*other*/) {}
    virtual void OnCollisionExit(platform::engine::Component* /*other*/) {}

    // Ties the state to its machine and owner and starts an empty transition map.
    void Initialize(Machine& machine, TClassType* parent) {
        m_FSM = &machine;
        m_Parent = parent;
        m_TransitionDictionary.clear();
    }

    // Maps `transition` to `state`. Without overwrite an existing mapping is refused (logged,
    // false). Defined in StateMachine.h.
    bool AddTransition(TEnumTransition transition, TEnumState state, bool overwriteIfExists);
    // False (logged) when the transition is not mapped.
    bool RemoveTransition(TEnumTransition transition);
    // Where the transition leads: the mapped id, or this state's own id.
    TEnumState GetTransitionState(TEnumTransition transition) const {
        auto it = m_TransitionDictionary.find(transition);
        return it == m_TransitionDictionary.end() ? m_StateID : it->second;
    }
    // The machine's MakeTransition; false without a machine.
    bool MakeTransition(TEnumTransition transition);

    // Routines on the owner component (empty handle / nothing without an owner).
    platform::engine::RoutineHandle StartRoutine(platform::engine::Routine routine) {
        return m_Parent ? m_Parent->StartRoutine(std::move(routine))
                        : platform::engine::RoutineHandle{};
    }
    void StopRoutine(platform::engine::RoutineHandle handle) {
        if (m_Parent)
            m_Parent->StopRoutine(handle);
    }
    void StopAllRoutines() {
        if (m_Parent)
            m_Parent->StopAllRoutines();
    }

    const std::map<TEnumTransition, TEnumState>& transitions() const {
        return m_TransitionDictionary;
    }

protected:
    TClassType* m_Parent = nullptr;
    Machine* m_FSM = nullptr;
    std::map<TEnumTransition, TEnumState> m_TransitionDictionary;
};

}  // namespace breakroom::game
