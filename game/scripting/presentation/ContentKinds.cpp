/*
 * Tells the content system which fields and enum values of the presentation actions can be set
 * from data, and under what text. Each Describe overload is selected by the type its builder
 * carries and pairs names with member pointers; it reads no action object.
 * RegisterPresentationContentKinds then ties each action type to its kind name in a world. Members
 * that only hold run state, such as start times and remembered values, are left out of the
 * descriptions.
 */
#include "game/scripting/presentation/ContentKinds.h"

#include "game/scripting/presentation/PresentationActions.h"
#include "platform/camera/ContentKinds.h"
#include "platform/character/ContentKinds.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::EnumBuilder;
using platform::content::TypeBuilder;

// Described where the localization registers its kinds.
void Describe(TypeBuilder<LocalizationTagId>& b);

// Declared ahead of the action descriptions, which have fields of these types, so the overloads
// are in view wherever a field needs one.
void Describe(EnumBuilder<TargetPicker::Mode>& b);
void Describe(TypeBuilder<TargetPicker>& b);
void Describe(EnumBuilder<ActionChangeCharacterAnimationRandom::StateAction>& b);
void Describe(EnumBuilder<ActionChangeCharacterAnimationRandom::StateInput>& b);

// Pairs text with enumerators by name, not by number, so the order of the enumerators plays no
// part here. A new mode needs a line here as well as a case in TargetPicker::Pick.
void Describe(EnumBuilder<TargetPicker::Mode>& b) {
    b.Value("Player", TargetPicker::Mode::Player)
        .Value("Target", TargetPicker::Mode::Target)
        .Value("Object", TargetPicker::Mode::Object);
}
// Gives its own name, unlike the actions, because a picker is a field inside them and is not among
// the kinds registered below. The object field matters only in Object mode; Pick ignores it in the
// other two.
void Describe(TypeBuilder<TargetPicker>& b) {
    b.Name("TargetPicker")
        .Field("mode", &TargetPicker::mode)
        .Field("object", &TargetPicker::object);
}
// With Reset the action uses only its layer and transition time, besides the character; the lists,
// weight and speed are not read.
void Describe(EnumBuilder<ActionChangeCharacterAnimationRandom::StateAction>& b) {
    using S = ActionChangeCharacterAnimationRandom::StateAction;
    b.Value("Change", S::Change).Value("Reset", S::Reset);
}
// Chooses which of the two clip lists the action draws from: StateAsset reads stateAsset,
// AnimationClip reads stateClip. The other list is ignored.
void Describe(EnumBuilder<ActionChangeCharacterAnimationRandom::StateInput>& b) {
    using S = ActionChangeCharacterAnimationRandom::StateInput;
    b.Value("StateAsset", S::StateAsset).Value("AnimationClip", S::AnimationClip);
}

// Only the new colour is content. The colour found at the first run is remembered by the action
// itself and put back when it is destroyed.
void Describe(TypeBuilder<ActionAmbientColor>& b) {
    b.Field("color", &ActionAmbientColor::color);
}
void Describe(TypeBuilder<ActionAudioListenerVolume>& b) {
    b.Field("volume", &ActionAudioListenerVolume::volume);
}
void Describe(TypeBuilder<ActionCameraRenderingType>& b) {
    b.Field("renderingPath", &ActionCameraRenderingType::renderingPath);
}
void Describe(TypeBuilder<ActionSetTargetFramerate>& b) {
    b.Field("targetFramerate", &ActionSetTargetFramerate::targetFramerate);
}
// A duration of 0 or less applies the colour at once, a longer one fades to it. Despite its name,
// darknessPercent is a fraction from 0 to 1: 0.25 darkens by a quarter, while 25 is clamped to 1
// and gives black.
void Describe(TypeBuilder<ActionShadowColor>& b) {
    b.Field("graphic", &ActionShadowColor::graphic)
        .Field("duration", &ActionShadowColor::duration)
        .Field("darknessPercent", &ActionShadowColor::darknessPercent)
        .Field("color", &ActionShadowColor::color);
}
// The offset value is screenOffset; cameraOffset is the reference to the virtual camera whose
// composer receives it.
void Describe(TypeBuilder<ActionRigComposerScreenOffset>& b) {
    b.Field("screenOffset", &ActionRigComposerScreenOffset::screenOffset)
        .Field("cameraOffset", &ActionRigComposerScreenOffset::cameraOffset);
}
void Describe(TypeBuilder<ActionRigBrainBlend>& b) {
    b.Field("blend", &ActionRigBrainBlend::blend)
        .Field("cameraBrain", &ActionRigBrainBlend::cameraBrain);
}
// targetObject is a picker, not a fixed object, so who is followed is settled anew each time the
// action runs.
void Describe(TypeBuilder<ActionRigFollow>& b) {
    b.Field("targetObject", &ActionRigFollow::targetObject)
        .Field("virtualCamera", &ActionRigFollow::virtualCamera);
}
void Describe(TypeBuilder<ActionRigLookAt>& b) {
    b.Field("targetObject", &ActionRigLookAt::targetObject)
        .Field("virtualCamera", &ActionRigLookAt::virtualCamera);
}
// Here too cameraOffset refers to the camera, the one whose field of view is tweened over the
// duration.
void Describe(TypeBuilder<ActionRigLens>& b) {
    b.Field("duration", &ActionRigLens::duration)
        .Field("fieldOfView", &ActionRigLens::fieldOfView)
        .Field("cameraOffset", &ActionRigLens::cameraOffset);
}
void Describe(TypeBuilder<ActionChangeAnimatorMode>& b) {
    b.Field("animator", &ActionChangeAnimatorMode::animator)
        .Field("animatorMode", &ActionChangeAnimatorMode::animatorMode);
}
void Describe(TypeBuilder<ActionSetSmartHeadIKState>& b) {
    b.Field("characterAnimator", &ActionSetSmartHeadIKState::characterAnimator)
        .Field("state", &ActionSetSmartHeadIKState::state);
}
void Describe(TypeBuilder<ActionChangeCharacterAnimationRandom>& b) {
    using A = ActionChangeCharacterAnimationRandom;
    b.Field("character", &A::character)
        .Field("action", &A::action)
        .Field("layer", &A::layer)
        .Field("state", &A::state)
        .Field("stateAsset", &A::stateAsset)
        .Field("stateClip", &A::stateClip)
        .Field("weight", &A::weight)
        .Field("transitionTime", &A::transitionTime)
        .Field("speed", &A::speed);
}
// waitTillComplete decides whether the action list is held until the gesture has run its length;
// when it is false the other fields still apply, but nothing waits.
void Describe(TypeBuilder<ActionRandomCharacterGesture>& b) {
    using A = ActionRandomCharacterGesture;
    b.Field("character", &A::character)
        .Field("clip", &A::clip)
        .Field("speed", &A::speed)
        .Field("fadeIn", &A::fadeIn)
        .Field("fadeOut", &A::fadeOut)
        .Field("waitTillComplete", &A::waitTillComplete);
}
// text is the label to write to, content is the format string, and variable supplies the single
// argument put into it.
void Describe(TypeBuilder<ActionChangeTextOnTextLabel>& b) {
    b.Field("text", &ActionChangeTextOnTextLabel::text)
        .Field("content", &ActionChangeTextOnTextLabel::content)
        .Field("variable", &ActionChangeTextOnTextLabel::variable);
}
// The three tween actions take the same settings and differ only in which value of the tween they
// change, so one list serves them all. T must have these three members; a field added here shows
// up in every one of the three kinds.
template <typename T>
void DescribeTweenValue(TypeBuilder<T>& b) {
    b.Field("tweenAnimation", &T::tweenAnimation)
        .Field("amount", &T::amount)
        .Field("createTween", &T::createTween);
}
void Describe(TypeBuilder<ActionSetTweenDelayValue>& b) {
    DescribeTweenValue(b);
}
void Describe(TypeBuilder<ActionSetTweenEndValue>& b) {
    DescribeTweenValue(b);
}
void Describe(TypeBuilder<ActionSetTweenTimeValue>& b) {
    DescribeTweenValue(b);
}
void Describe(TypeBuilder<ActionDestroyAllChildren>& b) {
    b.Field("parentTransform", &ActionDestroyAllChildren::parentTransform);
}
void Describe(TypeBuilder<ActionUnparentAllChildren>& b) {
    b.Field("parentTransform", &ActionUnparentAllChildren::parentTransform);
}
void Describe(TypeBuilder<ActionShowAutoCloseMessage>& b) {
    b.Field("autoCloseTime", &ActionShowAutoCloseMessage::autoCloseTime)
        .Field("messageTagID", &ActionShowAutoCloseMessage::messageTagID);
}
// There is nothing to set, yet the kind is registered below, so it still has a description, an
// empty one.
void Describe(TypeBuilder<ActionCloseAutoCloseMessage>&) {}
// The key under which the popup records that it was shown. Two actions given the same key count as
// one: whichever runs first keeps the other from showing.
void Describe(TypeBuilder<ActionShowNativeRatePopup>& b) {
    b.Field("alreadyShownKey", &ActionShowNativeRatePopup::alreadyShownKey);
}
void Describe(TypeBuilder<ActionOpenPrivacyPolicy>&) {}

// Works on one world, so each world that loads this content needs its own call. A type listed here
// needs a Describe overload to go with it, and the string is what content writes, so it must not
// change when a class is renamed.
void RegisterPresentationContentKinds(platform::engine::World& world) {
    using platform::vscript::RegisterScriptKind;
    RegisterScriptKind<ActionAmbientColor>(world, "ActionAmbientColor");
    RegisterScriptKind<ActionAudioListenerVolume>(world, "ActionAudioListenerVolume");
    RegisterScriptKind<ActionCameraRenderingType>(world, "ActionCameraRenderingType");
    RegisterScriptKind<ActionChangeAnimatorMode>(world, "ActionChangeAnimatorMode");
    RegisterScriptKind<ActionChangeCharacterAnimationRandom>(
        world, "ActionChangeCharacterAnimationRandom");
    RegisterScriptKind<ActionChangeTextOnTextLabel>(world, "ActionChangeTextOnTextLabel");
    RegisterScriptKind<ActionShowAutoCloseMessage>(world, "ActionShowAutoCloseMessage");
    RegisterScriptKind<ActionCloseAutoCloseMessage>(world, "ActionCloseAutoCloseMessage");
    RegisterScriptKind<ActionDestroyAllChildren>(world, "ActionDestroyAllChildren");
    RegisterScriptKind<ActionUnparentAllChildren>(world, "ActionUnparentAllChildren");
    RegisterScriptKind<ActionOpenPrivacyPolicy>(world, "ActionOpenPrivacyPolicy");
    RegisterScriptKind<ActionShowNativeRatePopup>(world, "ActionShowNativeRatePopup");
    RegisterScriptKind<ActionRandomCharacterGesture>(world, "ActionRandomCharacterGesture");
    RegisterScriptKind<ActionRigBrainBlend>(world, "ActionRigBrainBlend");
    RegisterScriptKind<ActionRigComposerScreenOffset>(world, "ActionRigComposerScreenOffset");
    RegisterScriptKind<ActionRigFollow>(world, "ActionRigFollow");
    RegisterScriptKind<ActionRigLens>(world, "ActionRigLens");
    RegisterScriptKind<ActionRigLookAt>(world, "ActionRigLookAt");
    RegisterScriptKind<ActionSetSmartHeadIKState>(world, "ActionSetSmartHeadIKState");
    RegisterScriptKind<ActionSetTargetFramerate>(world, "ActionSetTargetFramerate");
    RegisterScriptKind<ActionSetTweenDelayValue>(world, "ActionSetTweenDelayValue");
    RegisterScriptKind<ActionSetTweenEndValue>(world, "ActionSetTweenEndValue");
    RegisterScriptKind<ActionSetTweenTimeValue>(world, "ActionSetTweenTimeValue");
    RegisterScriptKind<ActionShadowColor>(world, "ActionShadowColor");
}

}  // namespace breakroom::game
