#pragma once
// HandReachAction: makes a character reach out with one hand towards a target object, once per
// Run: the reach grows over `reachTime`, holds for `holdTime` and relaxes over `releaseTime`
// (seconds of scaled time). The arm turns at the shoulder so the hand points at the target,
// over whatever the animator's clips do. Without a target a run passes without moving the arm.

#include "platform/character/PoseModifier.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::character {

class CharacterAnimator;

enum class Hand { Left, Right };

class HandReachAction : public engine::Component, public IPoseModifier {
public:
    engine::Ref<CharacterAnimator> animator;
    Hand hand = Hand::Right;
    engine::Ref<engine::SceneObject> target;
    float reachTime = 0.25f;
    float holdTime = 0.2f;
    float releaseTime = 0.3f;
    float maxWeight = 1;  // how far the arm turns at the height of the reach, 0..1

    void SetTarget(engine::SceneObject* object) { target = object; }
    // Starts one reach (a running one starts over).
    void Run();
    bool isRunning() const { return _running; }
    // How much of the reach applies now, 0..maxWeight.
    float weight() const;
    int runCount() const { return _runs; }

    void ModifyPose(CharacterAnimator& animator) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    CharacterAnimator* Animator() const;
    engine::Ref<CharacterAnimator> _registeredWith;
    float _time = 0;
    bool _running = false;
    int _runs = 0;
};

}  // namespace breakroom::platform::character
