#include "platform/character/ContentKinds.h"

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::character {

using content::EnumBuilder;
using content::TypeBuilder;

void Describe(EnumBuilder<AnimatorUpdateMode>& b) {
    b.Value("Normal", AnimatorUpdateMode::Normal)
        .Value("UnscaledTime", AnimatorUpdateMode::UnscaledTime);
}

void Describe(EnumBuilder<Hand>& b) {
    b.Value("Left", Hand::Left).Value("Right", Hand::Right);
}

void Describe(EnumBuilder<PuppetMode>& b) {
    b.Value("Active", PuppetMode::Active).Value("Kinematic", PuppetMode::Kinematic);
}

void Describe(TypeBuilder<Character>& b) {
    b.Field("runSpeed", &Character::runSpeed)
        .Field("angularSpeed", &Character::angularSpeed)
        .Field("stoppingDistance", &Character::stoppingDistance)
        .Operation("StopMoving", &Character::StopMoving);
}

void Describe(TypeBuilder<CharacterAnimator>& b) {
    b.Field("models", &CharacterAnimator::models)
        .Field("modelIndex", &CharacterAnimator::modelIndex)
        .Field("smartHeadTracking", &CharacterAnimator::smartHeadTracking)
        .Field("updateMode", &CharacterAnimator::updateMode);
}

void Describe(TypeBuilder<HandReachAction>& b) {
    b.Field("animator", &HandReachAction::animator)
        .Field("hand", &HandReachAction::hand)
        .Field("target", &HandReachAction::target)
        .Field("reachTime", &HandReachAction::reachTime)
        .Field("holdTime", &HandReachAction::holdTime)
        .Field("releaseTime", &HandReachAction::releaseTime)
        .Field("maxWeight", &HandReachAction::maxWeight);
}

void Describe(TypeBuilder<HeadTrackAction>& b) {
    b.Field("animator", &HeadTrackAction::animator)
        .Field("target", &HeadTrackAction::target)
        .Field("weight", &HeadTrackAction::weight)
        .Field("maxAngle", &HeadTrackAction::maxAngle);
}

void Describe(TypeBuilder<PlayerHook>&) {
    // A marker: it has no fields.
}

void Describe(TypeBuilder<Puppet>& b) {
    // The muscle layer is written as its layer number.
    b.Field("targetRoot", &Puppet::targetRoot)
        .Field("totalMass", &Puppet::totalMass)
        .Field("pinWeight", &Puppet::pinWeight)
        .Field("muscleWeight", &Puppet::muscleWeight)
        .Field("mappingWeight", &Puppet::mappingWeight)
        .Field("muscleLayer", &Puppet::muscleLayer)
        .Field("initialMode", &Puppet::initialMode)
        .Operation("Kill", &Puppet::Kill)
        .Operation("Resurrect", &Puppet::Resurrect)
        .Operation("SetMode", &Puppet::SetMode);
}

void Describe(TypeBuilder<Figure>& b) {
    b.Field("height", &Figure::height)
        .Field("skin", &Figure::skin)
        .Field("shirt", &Figure::shirt)
        .Field("trousers", &Figure::trousers)
        .Field("build", &Figure::build);
}

void RegisterCharacterContentKinds(engine::World& world) {
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.RegisterComponent<Figure>("Figure");
    kinds.RegisterComponent<Character>("Character");
    kinds.RegisterComponent<CharacterAnimator>("CharacterAnimator");
    kinds.RegisterComponent<HandReachAction>("HandReachAction");
    kinds.RegisterComponent<HeadTrackAction>("HeadTrackAction");
    kinds.RegisterComponent<PlayerHook>("PlayerHook");
    kinds.RegisterComponent<Puppet>("Puppet");
}

}  // namespace breakroom::platform::character
