/*
 * Carries out script actions that change the scene's look, sound, camera, characters, text and
 * messages. The work is done in InstantExecute, whose result says whether the action is finished;
 * the shadow fade and the gesture wait return false to carry on over several frames in Execute,
 * which ends by yielding the jump offset 0. Objects are reached through references that may be
 * empty, so they are tested before use. World-wide settings are changed through the services of
 * the world that runs the action list.
 */
#include "game/scripting/presentation/PresentationActions.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/CompositeFormat.h"
#include "game/foundation/HexColor.h"
#include "game/foundation/RandomSelection.h"
#include "game/ui/FontManager.h"
#include "game/ui/overlays/WindowMessage.h"
#include "game/ui/popup/WindowPopup.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/audio/AudioService.h"
#include "platform/browser/UrlOpener.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComposer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/character/Character.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Settings.h"
#include "platform/tween/TweenRunner.h"
#include "platform/vscript/ActionList.h"
#include "platform/vscript/ScriptError.h"

#ifndef BREAKROOM_PRIVACY_POLICY_URL
// Used only when the build has not defined the macro itself, so a build can supply its own
// address.
#define BREAKROOM_PRIVACY_POLICY_URL "https://breakroom.example/privacy"
#endif
#ifndef BREAKROOM_STORE_URL
#define BREAKROOM_STORE_URL "https://breakroom.example/store"
#endif

namespace breakroom::game {

using platform::engine::Color;

std::string_view PrivacyPolicyUrl() {
    return BREAKROOM_PRIVACY_POLICY_URL;
}
std::string_view StoreUrl() {
    return BREAKROOM_STORE_URL;
}

// Object mode ignores the target. Player mode searches the target's own world when there is a
// target and the current world otherwise, so it works without a target too; with no world at all
// the result is null.
SceneObject* TargetPicker::Pick(SceneObject* target) const {
    switch (mode) {
        case Mode::Target:
            return target;
        case Mode::Object:
            return object.Get();
        case Mode::Player:
            break;
    }
    auto* world = target ? &target->world() : platform::engine::World::Current();
    return world ? world->FindWithTag("Player") : nullptr;
}

namespace {

// The animator a Character holds comes first; failing that, one placed directly on the picked
// object is used. Null means that nothing was picked or that the object has neither.
platform::character::CharacterAnimator* AnimatorOf(const TargetPicker& picker,
                                                   SceneObject* target) {
    SceneObject* picked = picker.Pick(target);
    if (!picked)
        return nullptr;
    if (auto* character = picked->GetComponent<platform::character::Character>())
        if (auto* animator = character->animator())
            return animator;
    return picked->GetComponent<platform::character::CharacterAnimator>();
}

// A clip picked at random from the list, or nullptr when it holds none.
const platform::character::AnimationClip* PickClip(
    const std::vector<Ref<platform::character::AnimationClip>>& clips,
    platform::engine::Random& random) {
    // Checked before drawing, since there is no entry to pick from an empty list. An entry can
    // itself be an empty reference, so callers have to test the result even for a filled list.
    if (clips.empty())
        return nullptr;
    return PickRandom(clips, random).Get();
}

// Linear in all four channels, alpha included. t is not clamped here; the callers keep it between
// 0 and 1.
Color Blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

WindowMessage* MessageWindow(platform::engine::World& world) {
    // Looked up again whenever the window found before is gone.
    static Ref<WindowMessage> cached;
    // The cached reference is a function static and so outlives any one world; this hook gives the
    // engine a way to drop it.
    static platform::engine::ClassStateReset reset{[] { cached.Reset(); }};
    if (!cached)
        cached = Ref<WindowMessage>(world.FindFirstObjectByType<WindowMessage>(true));
    return cached.Get();
}

}  // namespace

// ---- light, sound, frame rate -------------------------------------------------------------

ActionAmbientColor::~ActionAmbientColor() {
    // Puts back the colour found at the first run. An action that never ran has nothing to
    // restore, and on quitting the service is left alone.
    if (_remembered && _world && !_world->application.isQuitting)
        _world->Service<platform::render::RenderSettings>().ambientLight = _originalColor;
}

bool ActionAmbientColor::InstantExecute(SceneObject*, vs::ActionList& actions, int) {
    auto& settings = actions.world().Service<platform::render::RenderSettings>();
    // Only the first run records the colour. A second run would otherwise record the action's own
    // colour as the original, and the destructor would restore the wrong one.
    if (!_remembered) {
        _world = &actions.world();
        _originalColor = settings.ambientLight;
        _remembered = true;
    }
    settings.ambientLight = color;
    return true;
}

bool ActionAudioListenerVolume::InstantExecute(SceneObject*, vs::ActionList& actions, int) {
    actions.world().Service<platform::audio::AudioService>().SetMasterVolume(volume);
    return true;
}

bool ActionCameraRenderingType::InstantExecute(SceneObject*, vs::ActionList& actions, int) {
    // Without a main camera there is nothing to set, and the action still counts as done.
    if (auto* camera = platform::camera::Camera::main(actions.world()))
        camera->renderingPath = renderingPath;
    return true;
}

bool ActionSetTargetFramerate::InstantExecute(SceneObject*, vs::ActionList& actions, int) {
    actions.world().application.targetFrameRate = targetFramerate;
    return true;
}

// Blends towards black at the same alpha, so darkening does not change transparency. For example,
// (0.8, 0.4, 0.2, 1) with a darkness of 0.25 becomes (0.6, 0.3, 0.15, 1). A darkness that is
// infinite or not a number counts as 0, not as full black.
Color ActionShadowColor::FinalColor(SceneObject* target) const {
    const Color c = color.Get(target);
    const float dark =
        std::clamp(std::isfinite(darknessPercent) ? darknessPercent : 0.0f, 0.0f, 1.0f);
    return Blend(c, Color{0, 0, 0, c.a}, dark);
}

bool ActionShadowColor::InstantExecute(SceneObject* target, vs::ActionList&, int) {
    // False passes the work on to Execute, which therefore can divide by a duration above 0.
    if (duration > 0)
        return false;
    if (auto* shadow = graphic.Get())
        shadow->effectColor = FinalColor(target);
    return true;
}

vs::ActionStep ActionShadowColor::Execute(SceneObject* target, vs::ActionList& actions, int) {
    if (!graphic)
        co_yield 0;
    else {
        auto& world = actions.world();
        // Both ends of the fade are fixed here: a colour variable that changes during the fade has
        // no effect on it.
        const Color from = graphic->effectColor;
        const Color to = FinalColor(target);
        const double start = world.time.realtimeSinceStartup();
        // Real time, so it goes on while the game is paused; it ends once the time is up.
        for (;;) {
            // Fetched again each frame, because the graphic can be destroyed while the fade waits;
            // the fade then simply ends.
            auto* shadow = graphic.Get();
            if (!shadow)
                break;
            // The elapsed share of the duration: 0.5 seconds into a 2 second fade gives 0.25.
            const float t =
                static_cast<float>((world.time.realtimeSinceStartup() - start) / duration);
            // Sets the exact end colour, since a frame rarely falls right on the end and blending
            // with t above 1 would overshoot.
            if (t >= 1) {
                shadow->effectColor = to;
                break;
            }
            shadow->effectColor = Blend(from, to, std::max(t, 0.0f));
            co_await platform::engine::WaitFrame();
        }
        co_yield 0;
    }
}

// ---- the camera rig -----------------------------------------------------------------------

bool ActionRigComposerScreenOffset::InstantExecute(SceneObject*, vs::ActionList&, int) {
    // Both the camera and a composer on it are needed before the offset has anywhere to go.
    auto* camera = cameraOffset.Get();
    auto* composer = camera ? camera->composer() : nullptr;
    if (!composer)
        return false;
    composer->screenPosition = screenOffset;
    return true;
}

bool ActionRigBrainBlend::InstantExecute(SceneObject*, vs::ActionList&, int) {
    if (auto* brain = cameraBrain.Get())
        brain->defaultBlend = blend;
    return true;
}

// The pick is made once, when the action runs, and stored; the camera does not pick again later.
// If nothing is picked, an empty reference replaces the one the camera had.
bool ActionRigFollow::InstantExecute(SceneObject* target, vs::ActionList&, int) {
    if (auto* camera = virtualCamera.Get())
        camera->follow = Ref<SceneObject>(targetObject.Pick(target));
    return true;
}

bool ActionRigLookAt::InstantExecute(SceneObject* target, vs::ActionList&, int) {
    if (auto* camera = virtualCamera.Get())
        camera->lookAt = Ref<SceneObject>(targetObject.Pick(target));
    return true;
}

bool ActionRigLens::InstantExecute(SceneObject*, vs::ActionList& actions, int) {
    auto* camera = cameraOffset.Get();
    if (!camera)
        return false;
    // The tween calls these lambdas long after this function has returned, so they hold a
    // reference that can be tested, not the bare pointer. Once the camera is gone, reading gives 0
    // and writing does nothing.
    Ref<platform::camera::VirtualCamera> ref(camera);
    actions.world()
        .Service<platform::tween::TweenRunner>()
        .To([ref] { return ref ? ref->lens.fieldOfView : 0.0f; },
            [ref](float v) {
                if (ref)
                    ref->lens.fieldOfView = v;
            },
            fieldOfView, duration)
        .SetTarget(platform::engine::Ref<platform::engine::Object>(camera));
    return true;
}

// ---- characters -------------------------------------------------------------------------

bool ActionChangeAnimatorMode::InstantExecute(SceneObject*, vs::ActionList&, int) {
    if (auto* a = animator.Get())
        a->updateMode = animatorMode;
    return true;
}

bool ActionSetSmartHeadIKState::InstantExecute(SceneObject*, vs::ActionList&, int) {
    if (auto* a = characterAnimator.Get())
        a->smartHeadTracking = state;
    return true;
}

vs::ActionStep ActionSetSmartHeadIKState::Execute(SceneObject* target, vs::ActionList& actions,
                                                  int index) {
    // Repeating the instant step does no harm, as it only assigns the same state again.
    InstantExecute(target, actions, index);
    co_yield 0;
}

bool ActionChangeCharacterAnimationRandom::InstantExecute(SceneObject* target,
                                                          vs::ActionList& actions, int) {
    auto* animator = AnimatorOf(character, target);
    if (!animator)
        return true;
    // Handled before the lists are looked at, so a reset works with both lists empty and draws no
    // random number.
    if (action == StateAction::Reset) {
        animator->ResetState(layer, transitionTime);
        return true;
    }
    // A new clip is drawn on each run. If the chosen list yields none, the character keeps the
    // state it has.
    const auto& list = state == StateInput::AnimationClip ? stateClip : stateAsset;
    if (const auto* clip = PickClip(list, actions.world().random))
        animator->SetState(clip, layer, weight, transitionTime, speed.Get(target), avatarMask);
    return true;
}

bool ActionRandomCharacterGesture::InstantExecute(SceneObject* target, vs::ActionList& actions,
                                                  int) {
    // Each run starts clean: nothing to wait for until a clip is played.
    _waitSeconds = 0;
    forceStop = false;
    auto* animator = AnimatorOf(character, target);
    const auto* played = animator ? PickClip(clip, actions.world().random) : nullptr;
    if (played) {
        // Remembered so that Stop, which gets no target, can reach the animator that is playing
        // the gesture.
        characterAnimator = Ref<platform::character::CharacterAnimator>(animator);
        const float s = speed.Get(target);
        animator->CrossFadeGesture(*played, s, fadeIn, fadeOut, avatarMask);
        _startTime = actions.world().time.time();
        // A speed of 0 or less would never finish: the wait ends at once.
        _waitSeconds = s > 0 ? played->length / s : 0;
    }
    // Returning true skips the wait; otherwise Execute goes on with the start time and length
    // recorded above. A clip of 3 seconds at speed 1.5 gives a wait of 2 seconds.
    return !waitTillComplete;
}

vs::ActionStep ActionRandomCharacterGesture::Execute(SceneObject*, vs::ActionList& actions, int) {
    forceStop = false;
    auto& world = actions.world();
    // Counts scaled game time, so a time scale of 0 holds the wait. With no clip played the wait
    // length is 0 and the loop is never entered.
    while (!forceStop && _waitSeconds > 0 && world.time.time() < _startTime + _waitSeconds)
        co_await platform::engine::WaitFrame();
    co_yield 0;
}

// Ends the wait at its next check and fades the gesture out; the animator is tested because it may
// be gone by now.
void ActionRandomCharacterGesture::Stop() {
    forceStop = true;
    if (auto* animator = characterAnimator.Get())
        animator->StopGesture(fadeOut);
}

// ---- text, tweens, children ---------------------------------------------------------------

bool ActionChangeTextOnTextLabel::InstantExecute(SceneObject* target, vs::ActionList& actions,
                                                 int) {
    auto* label = text.Get();
    if (!label)
        return true;
    const vs::Value value = variable.Get(nullptr);
    std::string out, why;
    bool ok = false;
    // The kind of value decides the argument: number, text, then boolean, written as True or
    // False. A value of no such kind is formatted as empty text, so the rest of the content still
    // appears.
    if (const float* number = value.number())
        ok = CompositeFormat::TryFormat(content, {FormatArgument(*number)}, out, &why);
    else if (const std::string* s = value.string())
        ok = CompositeFormat::TryFormat(content, {FormatArgument(*s)}, out, &why);
    else if (const bool* b = value.boolean())
        ok =
            CompositeFormat::TryFormat(content, {FormatArgument(*b ? "True" : "False")}, out, &why);
    else
        ok = CompositeFormat::TryFormat(content, {FormatArgument("")}, out, &why);
    if (!ok) {
        actions.world().log.Error(
            "ActionChangeTextOnTextLabel: cannot format \"{}\" with {} ({}); "
            "shown as it is",
            content, variable.Describe(target), why);
        out = content;
    }
    label->text = std::move(out);
    return true;
}

bool ActionSetTweenValue::InstantExecute(SceneObject* target, vs::ActionList&, int) {
    auto* tween = tweenAnimation.Get();
    if (!tween)
        return true;
    // Apply is the step in which the tween actions differ. It comes before CreateTween, so that a
    // tween built anew already starts from the changed value.
    Apply(*tween, amount.Get(target));
    if (createTween) {
        tween->autoPlay = true;
        tween->CreateTween(false, true);
    }
    tween->Play();
    return true;
}

bool ActionDestroyAllChildren::InstantExecute(SceneObject*, vs::ActionList& actions, int) {
    if (auto* parent = parentTransform.Get()) {
        auto children = parent->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            actions.world().Destroy(**it);
    }
    return false;
}

bool ActionUnparentAllChildren::InstantExecute(SceneObject*, vs::ActionList&, int) {
    if (auto* parent = parentTransform.Get()) {
        // Detaching a child shortens the list, so the loop takes the front one each time instead
        // of stepping an index. The count taken at the start limits the rounds: three children
        // mean at most three, even if one stays attached.
        const std::size_t count = parent->children().size();
        for (std::size_t i = 0; i < count && !parent->children().empty(); ++i)
            parent->children().front()->SetParent(nullptr, true);
    }
    return false;
}

// ---- messages, rating, privacy ------------------------------------------------------------

bool ActionShowAutoCloseMessage::InstantExecute(SceneObject*, vs::ActionList& actions, int) {
    auto* window = MessageWindow(actions.world());
    // A missing window is logged but still reported as done, so the action list is not held up by
    // it.
    if (!window) {
        actions.world().log.Error("ActionShowAutoCloseMessage: no message window in the scene");
        return true;
    }
    // A message still showing is closed at once, and the new text and time are set before the
    // window opens again.
    if (window->IsOpen())
        window->CloseImmediate();
    window->SetMessage(messageTagID.LocalizedText(), autoCloseTime);
    WindowManager::Open<WindowMessage>();
    return true;
}

bool ActionCloseAutoCloseMessage::InstantExecute(SceneObject*, vs::ActionList& actions, int) {
    auto* window = MessageWindow(actions.world());
    if (!window) {
        actions.world().log.Error("ActionCloseAutoCloseMessage: no message window in the scene");
        return true;
    }
    if (window->IsOpen())
        window->CloseImmediate();
    return true;
}

bool ActionShowNativeRatePopup::InstantExecute(SceneObject*, vs::ActionList& actions, int) {
    auto& world = actions.world();
    auto& settings = platform::store::Settings::Of(world);
    // Only the presence of the key is tested, not what is stored under it, so the popup is offered
    // once per key.
    if (settings.HasKey(alreadyShownKey))
        return true;
    settings.SetString(alreadyShownKey, "");

    auto* popup = WindowManager::Open<WindowPopup>();
    if (!popup)
        return true;
    PopupData data = PopupData::Default();
    data.titleSettings.text = LocalizationTagId{"nativepopup.title.text"}.LocalizedText();
    data.titleSettings.fontType = FontType::OdudaSemiBold;
    data.titleSettings.fontSize = 32;
    data.titleSettings.textAnchor = platform::ui::TextAlignment::Center;
    // The result is dereferenced directly, so the literal must remain one that ParseHexColor
    // accepts. The same goes for the other colours below.
    data.titleBackgroundColor = *ParseHexColor("#3E60E4FF");
    data.middleDescriptionSettings.text =
        LocalizationTagId{"nativepopup.middledescription.text"}.LocalizedText();
    data.middleDescriptionSettings.fontSize = 30;
    data.middleDescriptionSettings.color = *ParseHexColor("#4B4B4BFF");

    // The preset is assigned first and then adjusted; in the other order it would overwrite the
    // changes.
    data.button1Settings = PopupButton::Settings::GreenGet3XButtonWithAd();
    data.button1Settings.useBorder = false;
    data.button1Settings.useShine = false;
    data.button1Settings.text =
        LocalizationTagId{"nativepopup.button1settings.text"}.LocalizedText();
    data.button1Settings.spriteName = std::string();
    // The button is pressed after this function has returned, so the lambda copies a pointer to
    // the world and does not refer to a local.
    platform::engine::World* w = &world;
    data.button1Settings.action = [w] {
        WindowManager::Close<WindowPopup>();
        w->Service<platform::browser::UrlOpener>().Open(StoreUrl());
    };
    data.button2Settings = PopupButton::Settings::DefaultOk();
    data.button2Settings.useBorder = false;
    data.button2Settings.text =
        LocalizationTagId{"nativepopup.button2settings.text"}.LocalizedText();
    data.button2Settings.color = *ParseHexColor("#FFCC29FF");
    data.button2Settings.action = [] { WindowManager::Close<WindowPopup>(); };
    data.showCloseButton = true;
    // Init comes last, as it takes over the finished data by move; data must not be read after
    // this.
    popup->Init(std::move(data), false);
    return true;
}

bool ActionOpenPrivacyPolicy::InstantExecute(SceneObject*, vs::ActionList& actions, int) {
    actions.world().Service<platform::browser::UrlOpener>().Open(PrivacyPolicyUrl());
    return true;
}

}  // namespace breakroom::game
