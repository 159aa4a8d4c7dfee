/*
 * Describes the character types to the content system and enters them in the world's type
 * registry. Each Describe overload fills a builder with the names content uses for one type's
 * values, fields and operations, tied to the C++ members behind them.
 * RegisterCharacterContentKinds then registers the components and the animation clip by name.
 * Rotation keys and bone tracks are not registered on their own, since they occur as parts of a
 * clip. The track and clip descriptions also carry a check that reports the first problem it
 * finds.
 */
#include "platform/character/ContentKinds.h"

#include <algorithm>

#include <fmt/format.h>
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

// The spelling comes from BoneName, so content and model objects share one list of names. The cast
// is valid because the enumerators run from 0 to kHumanBoneCount - 1 without gaps.
void Describe(EnumBuilder<HumanBone>& b) {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBone>(i);
        b.Value(std::string(BoneName(bone)), bone);
    }
}

// A key's rotation is written as Euler angles in degrees [x, y, z] relative to the bone's
// rest rotation (applied Z, then X, then Y).
void Describe(TypeBuilder<RotationKey>& b) {
    b.Field("time", &RotationKey::time).Field("rotation", &RotationKey::rotation);
}

void Describe(TypeBuilder<BoneTrack>& b) {
    b.Field("bone", &BoneTrack::bone)
        .Field("keys", &BoneTrack::keys)
        .Check([](const BoneTrack& t) -> std::string {
            for (std::size_t i = 0; i < t.keys.size(); ++i) {
                // Messages give key and track positions counted from 0, as they are in the list.
                if (t.keys[i].time < 0)
                    return fmt::format("the {} track's key {} has a negative time {}",
                                       BoneName(t.bone), i, t.keys[i].time);
                // The test on i keeps keys[i - 1] in range for the first key. Equal times pass:
                // keys at 0, 0.5 and 0.5 s are accepted, while 0, 0.5 and 0.4 s are refused at key
                // 2.
                if (i > 0 && t.keys[i].time < t.keys[i - 1].time)
                    return fmt::format(
                        "the {} track's keys are out of time order: key {} at {} s comes "
                        "after key {} at {} s",
                        BoneName(t.bone), i, t.keys[i].time, i - 1, t.keys[i - 1].time);
            }
            return "";
        });
}

void Describe(TypeBuilder<AnimationClip>& b) {
    b.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks)
        .Check([](const AnimationClip& c) -> std::string {
            // A length of exactly 0 is refused too.
            if (c.length <= 0)
                return fmt::format("a clip's length is more than 0 seconds, not {}", c.length);
            for (std::size_t i = 0; i < c.tracks.size(); ++i) {
                // Each pair is compared once, with the earlier track named first: tracks for Hips,
                // Spine and Hips are reported as 0 and 2.
                for (std::size_t j = 0; j < i; ++j) {
                    if (c.tracks[j].bone == c.tracks[i].bone)
                        return fmt::format("the bone {} has two tracks ({} and {})",
                                           BoneName(c.tracks[i].bone), j, i);
                }
            }
            return "";
        });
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

// The times and maxWeight have no range check here. HandReachAction::weight copes with a zero time
// and clamps maxWeight to 0..1.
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

// The three weights are clamped to 0..1 where Puppet uses them, so a change takes effect while it
// runs. totalMass and muscleLayer are read only while the muscles are built, and initialMode only
// when the puppet wakes; afterwards SetMode changes the mode.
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

// These values are read once, when the figure wakes and builds its bones. Setting them later does
// not reshape bones that already exist.
void Describe(TypeBuilder<Figure>& b) {
    b.Field("height", &Figure::height)
        .Field("skin", &Figure::skin)
        .Field("shirt", &Figure::shirt)
        .Field("trousers", &Figure::trousers)
        .Field("build", &Figure::build);
}

// The strings are the names content uses for the kinds, so renaming a C++ class must not change
// them.
void RegisterCharacterContentKinds(engine::World& world) {
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.RegisterComponent<Figure>("Figure");
    kinds.RegisterComponent<Character>("Character");
    kinds.RegisterComponent<CharacterAnimator>("CharacterAnimator");
    kinds.RegisterComponent<HandReachAction>("HandReachAction");
    kinds.RegisterComponent<HeadTrackAction>("HeadTrackAction");
    kinds.RegisterComponent<PlayerHook>("PlayerHook");
    kinds.RegisterComponent<Puppet>("Puppet");
    // The clip goes in as a data asset, unlike the components above, because it is not attached to
    // a scene object.
    kinds.RegisterDataAsset<AnimationClip>("AnimationClip");
}

}  // namespace breakroom::platform::character
