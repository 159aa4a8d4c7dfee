#pragma once
// The scripting actions scene content stages its moments with: light, shadow, sound and frame
// rate settings, the camera rig, characters' animations and gestures, text, tween values, the
// children of an object, auto-closing messages, the rating prompt and the privacy page. Each is
// an instant step that goes on at once, unless its comment says it runs across frames.

#include <string>
#include <vector>

#include "game/localization/LocalizationRecords.h"
#include "platform/camera/BlendDefinition.h"
#include "platform/camera/Camera.h"
#include "platform/character/AnimationClip.h"
#include "platform/character/CharacterAnimator.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/TextGraphic.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/Property.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::platform::camera {
class CameraBrain;
class VirtualCamera;
}  // namespace breakroom::platform::camera

namespace breakroom::game {

namespace vs = platform::vscript;
using platform::engine::Ref;
using platform::engine::SceneObject;

// Which scene object an action means: the player (the object tagged "Player"), the list's
// target, or a given object.
struct TargetPicker {
    enum class Mode { Player, Target, Object };
    Mode mode = Mode::Player;
    Ref<SceneObject> object;

    SceneObject* Pick(SceneObject* target) const;
};

// ---- light, sound, frame rate -------------------------------------------------------------

// Sets the ambient light to `color`; remembers the colour it found on its first run and puts
// it back when the action goes (its list is destroyed), if it remembered one.
class ActionAmbientColor : public vs::Action {
public:
    platform::engine::Color color{1, 1, 1, 1};
    ~ActionAmbientColor() override;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;

private:
    platform::engine::World* _world = nullptr;
    bool _remembered = false;
    platform::engine::Color _originalColor{};
};

// Sets the master audio volume.
class ActionAudioListenerVolume : public vs::Action {
public:
    float volume = 1;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Sets the rendering path of the main camera.
class ActionCameraRenderingType : public vs::Action {
public:
    platform::camera::RenderingPath renderingPath = platform::camera::RenderingPath::UseDefault;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Sets the application's target frame rate (-1: the platform's own pace).
class ActionSetTargetFramerate : public vs::Action {
public:
    int targetFramerate = 60;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Brings a UI shadow's colour to `color` darkened by `darknessPercent` (0 keeps it, 1 is
// black): at once with `duration` 0 or less, else across frames over `duration` seconds of
// real time (it goes on while the game is paused), ending on the final colour exactly.
class ActionShadowColor : public vs::Action {
public:
    Ref<platform::ui::Shadow> graphic;
    float duration = 0;
    float darknessPercent = 0;
    vs::ColorProperty color = platform::engine::Color{1, 1, 1, 1};

    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
    vs::ActionStep Execute(SceneObject* target, vs::ActionList& actions, int index) override;
    platform::engine::Color FinalColor(SceneObject* target) const;
};

// ---- the camera rig -----------------------------------------------------------------------

// Places the framed target at `screenOffset` (viewport fractions) on the camera's composer;
// false (the list goes on through the default step) without a camera or composer.
class ActionRigComposerScreenOffset : public vs::Action {
public:
    platform::engine::Vec2 screenOffset{0.5f, 0.5f};
    Ref<platform::camera::VirtualCamera> cameraOffset;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Sets the brain's default blend.
class ActionRigBrainBlend : public vs::Action {
public:
    platform::camera::BlendDefinition blend;
    Ref<platform::camera::CameraBrain> cameraBrain;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Makes the virtual camera follow (or look at) the picked object.
class ActionRigFollow : public vs::Action {
public:
    TargetPicker targetObject;
    Ref<platform::camera::VirtualCamera> virtualCamera;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};
class ActionRigLookAt : public vs::Action {
public:
    TargetPicker targetObject;
    Ref<platform::camera::VirtualCamera> virtualCamera;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Animates the camera's field of view to `fieldOfView` over `duration` seconds; the tween dies
// with the camera. False without a camera.
class ActionRigLens : public vs::Action {
public:
    float duration = 1;
    float fieldOfView = 60;
    Ref<platform::camera::VirtualCamera> cameraOffset;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// ---- characters -------------------------------------------------------------------------

// Sets the animator's update mode.
class ActionChangeAnimatorMode : public vs::Action {
public:
    Ref<platform::character::CharacterAnimator> animator;
    platform::character::AnimatorUpdateMode animatorMode =
        platform::character::AnimatorUpdateMode::Normal;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Sets the animator's smart head tracking on or off.
class ActionSetSmartHeadIKState : public vs::Action {
public:
    Ref<platform::character::CharacterAnimator> characterAnimator;
    bool state = true;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
    vs::ActionStep Execute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Makes a clip picked at random the state of a layer of the picked character's animator, or
// resets that layer. A character state is played as its clip, so both lists hold clips.
class ActionChangeCharacterAnimationRandom : public vs::Action {
public:
    enum class StateAction { Change = 0, Reset = 1 };
    enum class StateInput { StateAsset = 0, AnimationClip = 1 };

    TargetPicker character;
    StateAction action = StateAction::Change;
    int layer = 0;
    platform::character::BoneMask avatarMask = platform::character::kAllBones;
    StateInput state = StateInput::StateAsset;
    std::vector<Ref<platform::character::AnimationClip>> stateAsset;
    std::vector<Ref<platform::character::AnimationClip>> stateClip;
    float weight = 1;
    float transitionTime = 0.25f;
    vs::NumberProperty speed = 1.0f;

    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Plays a clip picked at random as a gesture of the picked character; with `waitTillComplete`
// the list waits (across frames) for the clip's length over `speed`, ending at once when speed
// is 0 or less or nothing was played. Stop() stops the gesture.
class ActionRandomCharacterGesture : public vs::Action {
public:
    TargetPicker character;
    std::vector<Ref<platform::character::AnimationClip>> clip;
    platform::character::BoneMask avatarMask = platform::character::kAllBones;
    vs::NumberProperty speed = 1.0f;
    float fadeIn = 0.1f;
    float fadeOut = 0.1f;
    bool waitTillComplete = false;

    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
    vs::ActionStep Execute(SceneObject* target, vs::ActionList& actions, int index) override;
    void Stop() override;

private:
    Ref<platform::character::CharacterAnimator> characterAnimator;
    bool forceStop = false;
    float _startTime = 0;
    float _waitSeconds = 0;  // 0: nothing to wait for
};

// ---- text, tweens, children ---------------------------------------------------------------

// Sets the label's text to `content` formatted with the variable's value; a bad format is
// logged and shown unformatted.
class ActionChangeTextOnTextLabel : public vs::Action {
public:
    Ref<platform::ui::TextGraphic> text;
    std::string content = "{0}";
    vs::VariableReference variable;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Set the tween component's delay, duration or end value from `amount`; with `createTween`
// build its tween (an existing one stays), then play it.
class ActionSetTweenValue : public vs::Action {
public:
    Ref<platform::tween::TweenAnimation> tweenAnimation;
    vs::NumberProperty amount = 0.0f;
    bool createTween = false;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;

protected:
    virtual void Apply(platform::tween::TweenAnimation& tween, float value) = 0;
};
class ActionSetTweenDelayValue : public ActionSetTweenValue {
protected:
    void Apply(platform::tween::TweenAnimation& tween, float value) override {
        tween.delay = value;
    }
};
class ActionSetTweenEndValue : public ActionSetTweenValue {
protected:
    void Apply(platform::tween::TweenAnimation& tween, float value) override {
        tween.endValueFloat = value;
    }
};
class ActionSetTweenTimeValue : public ActionSetTweenValue {
protected:
    void Apply(platform::tween::TweenAnimation& tween, float value) override {
        tween.duration = value;
    }
};

// Destroys every child of `parentTransform`, last first; false (the list goes on through the
// default step).
class ActionDestroyAllChildren : public vs::Action {
public:
    Ref<SceneObject> parentTransform;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Moves every child of `parentTransform` to the scene root, keeping its world placement;
// false.
class ActionUnparentAllChildren : public vs::Action {
public:
    Ref<SceneObject> parentTransform;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// ---- messages, rating, privacy ------------------------------------------------------------

// Shows the localized text of `messageTagID` in the message window for `autoCloseTime`
// seconds (closing one already open at once first). Without a message window in the scene it
// is logged and the list goes on.
class ActionShowAutoCloseMessage : public vs::Action {
public:
    float autoCloseTime = 5;
    LocalizationTagId messageTagID;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Closes the message window at once if it is open.
class ActionCloseAutoCloseMessage : public vs::Action {
public:
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// The rating prompt, at most once per `alreadyShownKey` (a stored-settings key): Yes opens the
// game's store page, No closes.
class ActionShowNativeRatePopup : public vs::Action {
public:
    std::string alreadyShownKey;
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// Opens the privacy-policy page in the browser.
class ActionOpenPrivacyPolicy : public vs::Action {
public:
    bool InstantExecute(SceneObject* target, vs::ActionList& actions, int index) override;
};

// The addresses the game opens: build configuration (BREAKROOM_PRIVACY_POLICY_URL,
// BREAKROOM_STORE_URL).
std::string_view PrivacyPolicyUrl();
std::string_view StoreUrl();

}  // namespace breakroom::game
