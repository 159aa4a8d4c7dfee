/*
 * Describes the sound, haptics and pool types to the content system and registers them with a
 * world. The Describe overloads bind the names content writes to members, enum values or callable
 * operations; RegisterFeedbackContentKinds then enters the components in the type registry and the
 * actions through the scripting registration. Audio and PoolItem are not registered here, so they
 * name themselves in their descriptions. The strings belong to content, including the spelling
 * BrioSoundManger, so renaming something in C++ must not change them.
 */
#include "game/services/feedback/ContentKinds.h"

#include "game/foundation/pools/ObjectPooler.h"
#include "game/services/feedback/ActionHaptic.h"
#include "game/services/feedback/ActionToggleHaptic.h"
#include "game/services/feedback/BackgroundSound.h"
#include "game/services/feedback/BrioSoundManger.h"
#include "game/services/feedback/ButtonsSoundController.h"
#include "game/services/feedback/SoundManager.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::EnumBuilder;
using platform::content::TypeBuilder;

// Declared together first, so the definitions below can stand in any order.
void Describe(EnumBuilder<ActionHaptic::Type>& b);
void Describe(TypeBuilder<ActionHaptic>& b);
void Describe(TypeBuilder<ActionToggleHaptic>& b);
void Describe(TypeBuilder<Audio>& b);
void Describe(TypeBuilder<BrioSoundManger>& b);
void Describe(TypeBuilder<SoundManager>& b);
void Describe(TypeBuilder<ButtonsSoundController>& b);
void Describe(TypeBuilder<PoolItem>& b);
void Describe(TypeBuilder<ObjectPooler>& b);

// Content picks a vibration by these names. A new enumerator needs a line here as well as a case
// in ActionHaptic::ToFeedback, which otherwise falls back to Default.
void Describe(EnumBuilder<ActionHaptic::Type>& b) {
    using T = ActionHaptic::Type;
    b.Value("Warning", T::Warning)
        .Value("Failure", T::Failure)
        .Value("Success", T::Success)
        .Value("Light", T::Light)
        .Value("Medium", T::Medium)
        .Value("Heavy", T::Heavy)
        .Value("Default", T::Default)
        .Value("Vibrate", T::Vibrate)
        .Value("Selection", T::Selection);
}

// lastTime is left out because it is running state that InstantExecute keeps, not a setting.
void Describe(TypeBuilder<ActionHaptic>& b) {
    b.Field("vibration", &ActionHaptic::vibration)
        .Field("minTimeBetweenVibrations", &ActionHaptic::minTimeBetweenVibrations);
}

void Describe(TypeBuilder<ActionToggleHaptic>& b) {
    b.Field("toggleHaptic", &ActionToggleHaptic::toggleHaptic);
}

void Describe(TypeBuilder<Audio>& b) {
    b.Name("Audio").Field("audioName", &Audio::audioName).Field("clip", &Audio::clip);
}

// The lambdas take a std::string and hand it on as the string_view the methods expect. The lookup
// tables and the source and pooler references are not offered as fields, since they are filled at
// run time.
void Describe(TypeBuilder<BrioSoundManger>& b) {
    b.Field("audios", &BrioSoundManger::audios)
        .Operation<std::string>(
            "PlaySound", [](BrioSoundManger& m, const std::string& name) { m.PlaySound(name); })
        .Operation<std::string>("StopLoopSound", [](BrioSoundManger& m, const std::string& name) {
            // The explicit string_view picks the overload that takes a name over the one that
            // takes an AudioClips value.
            m.StopLoopSound(std::string_view(name));
        });
}

// Names BrioSoundManger as the base, whose description already holds audios, PlaySound and
// StopLoopSound, so they are not repeated here.
void Describe(TypeBuilder<SoundManager>& b) {
    b.Base<BrioSoundManger>()
        .Field("isSoundOn", &SoundManager::isSoundOn)
        .Field("isHapticsOn", &SoundManager::isHapticsOn)
        .Field("soundOnMark", &SoundManager::soundOnMark)
        .Field("soundOffMark", &SoundManager::soundOffMark)
        .Field("hapticsOnMark", &SoundManager::hapticsOnMark)
        .Field("hapticsOffMark", &SoundManager::hapticsOffMark)
        .Field("soundToggle", &SoundManager::soundToggle)
        .Field("hapticsToggle", &SoundManager::hapticsToggle)
        .Operation("applySoundSetting", &SoundManager::applySoundSetting)
        .Operation("toggleSoundOnOff", &SoundManager::toggleSoundOnOff)
        .Operation("SetSoundOn", &SoundManager::SetSoundOn)
        .Operation("applyHapticsSetting", &SoundManager::applyHapticsSetting)
        .Operation("toggleHapticsOnOff", &SoundManager::toggleHapticsOnOff)
        .Operation("SetHapticsOn", &SoundManager::SetHapticsOn);
}

void Describe(TypeBuilder<ButtonsSoundController>& b) {
    b.Field("_audioClipName", &ButtonsSoundController::_audioClipName)
        .Field("audioSource", &ButtonsSoundController::audioSource)
        .Operation("PlayButtonSound", &ButtonsSoundController::PlayButtonSound);
}

void Describe(TypeBuilder<PoolItem>& b) {
    b.Name("PoolItem")
        .Field("itemName", &PoolItem::itemName)
        .Field("objectToPool", &PoolItem::objectToPool)
        .Field("amountToPool", &PoolItem::amountToPool)
        .Field("shouldExpand", &PoolItem::shouldExpand);
}

void Describe(TypeBuilder<ObjectPooler>& b) {
    b.Field("itemsToPool", &ObjectPooler::itemsToPool);
}

// The registry is looked up from the given world, so each world that loads this content needs its
// own call.
void RegisterFeedbackContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<BrioSoundManger>("BrioSoundManger");
    kinds.RegisterComponent<SoundManager>("SoundManager");
    kinds.RegisterComponent<BackgroundSound>("BackgroundSound");
    // The scene's pool, where the sound manager's looping sounds take their sources from.
    kinds.RegisterComponent<ObjectPooler>("ObjectPooler");
    kinds.RegisterComponent<ButtonsSoundController>("ButtonsSoundController");
    // Actions go through the scripting registration, which takes the world itself rather than the
    // registry.
    platform::vscript::RegisterScriptKind<ActionHaptic>(world, "ActionHaptic");
    platform::vscript::RegisterScriptKind<ActionToggleHaptic>(world, "ActionToggleHaptic");
}

}  // namespace breakroom::game
