/*
 * Tells the content system how to build the bomb minigame's types from data. Each Describe
 * overload binds text names to members: fields that content can set, events among them, and
 * operations that it can call by name. RegisterBombContentKinds then adds the component types to a
 * world's registry under their own names. The strings are what content refers to, so changing one
 * breaks content that still uses the old name, while renaming a C++ member needs a change just to
 * the pointer beside it.
 */
#include "game/minigames/bomb/ContentKinds.h"

#include "game/flow/ContentKinds.h"
#include "game/flow/SimpleMinigame.h"
#include "game/flow/TimerController.h"
#include "game/minigames/bomb/BombBot.h"
#include "game/minigames/bomb/BombMinigame.h"
#include "game/minigames/bomb/BombPart.h"
#include "game/minigames/bomb/BombSequenceController.h"
#include "game/minigames/bomb/BombSequenceUIController.h"
#include "game/minigames/bomb/BombTapInput.h"
#include "game/ui/widgets/BarTweenHelper.h"
#include "platform/camera/Camera.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace breakroom::game {

using platform::content::EnumBuilder;
using platform::content::TypeBuilder;

// Declared together ahead of the definitions, so a description can rely on another whatever their
// order: the controller holds BombSequenceStep values, and each of those holds a Sequence.
void Describe(EnumBuilder<Sequence>& b);
void Describe(TypeBuilder<BombSequenceStep>& b);
void Describe(TypeBuilder<BombSequenceController>& b);
void Describe(TypeBuilder<BombSequenceUIController>& b);
void Describe(TypeBuilder<BombPart>& b);
void Describe(TypeBuilder<BombTapInput>& b);
void Describe(TypeBuilder<BombMinigame>& b);
void Describe(TypeBuilder<BombBot>& b);

// A new enumerator needs its own entry here before content can name it.
void Describe(EnumBuilder<Sequence>& b) {
    b.Value("BlueButton", Sequence::BlueButton)
        .Value("GreenButton", Sequence::GreenButton)
        .Value("OrangeButton", Sequence::OrangeButton)
        .Value("RedButton", Sequence::RedButton)
        .Value("GreenCable", Sequence::GreenCable)
        .Value("RedCable", Sequence::RedCable)
        .Value("VioletCable", Sequence::VioletCable);
}

// This plain struct gets its name here, as it is not registered as a component below; the
// components receive theirs from RegisterComponent.
void Describe(TypeBuilder<BombSequenceStep>& b) {
    b.Name("BombSequenceStep")
        .Field("sequence", &BombSequenceStep::sequence)
        .Field("sprite", &BombSequenceStep::sprite)
        .Field("color", &BombSequenceStep::color)
        .Field("rotation", &BombSequenceStep::rotation)
        .Field("transform", &BombSequenceStep::transform);
}

void Describe(TypeBuilder<BombSequenceController>& b) {
    using C = BombSequenceController;
    // The operations are the calls that content can wire to events. ValidateSequence takes the
    // same std::int32_t that BombPart's onPressed sends, so a press can be passed straight to it.
    // The steps left and the armed flag are running state and are not described.
    b.Field("sequencesQty", &C::sequencesQty)
        .Field("bombSequenceSteps", &C::bombSequenceSteps)
        .Field("bombTransform", &C::bombTransform)
        .Field("hintingFlashAnimationCurve", &C::hintingFlashAnimationCurve)
        .Field("hintingWidth", &C::hintingWidth)
        .Field("duration", &C::duration)
        .Field("OnBombSequenceCreated", &C::OnBombSequenceCreated)
        .Field("OnCurrentStepChanged", &C::OnCurrentStepChanged)
        .Field("OnRightSequence", &C::OnRightSequence)
        .Field("OnBombDiffused", &C::OnBombDiffused)
        .Field("OnBombExplode", &C::OnBombExplode)
        .Operation("UpdateBombSequenceSteps", &C::UpdateBombSequenceSteps)
        .Operation("SetActive", &C::SetActive)
        .Operation("ValidateSequence", &C::ValidateSequence);
}

void Describe(TypeBuilder<BombSequenceUIController>& b) {
    using C = BombSequenceUIController;
    // SetSequence is overloaded, so a plain member pointer would be ambiguous; the lambda picks
    // the form that takes just a quantity, which matches what OnBombSequenceCreated sends.
    b.Field("sequenceImages", &C::sequenceImages)
        .Field("hiddenStepSprite", &C::hiddenStepSprite)
        .Field("completedStepSprite", &C::completedStepSprite)
        .Field("completedColor", &C::completedColor)
        .Field("useHiddenStepSprite", &C::useHiddenStepSprite)
        .Operation<std::int32_t>("SetSequence", [](C& c, std::int32_t qty) { c.SetSequence(qty); })
        .Operation("OnCurrentStepChanged", &C::OnCurrentStepChanged)
        .Operation("OnCurrentStepCompleted", &C::OnCurrentStepCompleted)
        .Operation<platform::engine::Ref<platform::ui::Sprite>>(
            "SetHiddenStepSprite",
            [](C& c, const platform::engine::Ref<platform::ui::Sprite>& s) {
                // The operation receives a Ref while the method takes a raw pointer, so it is
                // unwrapped here.
                c.SetHiddenStepSprite(s.Get());
            })
        .Operation("SetUseHiddenStepSprite", &C::SetUseHiddenStepSprite);
}

void Describe(TypeBuilder<BombPart>& b) {
    // Press is offered as an operation, so an event can work a part without a tap on the screen.
    b.Field("part", &BombPart::part)
        .Field("isCable", &BombPart::isCable)
        .Field("cutPiece", &BombPart::cutPiece)
        .Field("pressDepth", &BombPart::pressDepth)
        .Field("pressSeconds", &BombPart::pressSeconds)
        .Field("onPressed", &BombPart::onPressed)
        .Operation("Press", &BombPart::Press);
}

void Describe(TypeBuilder<BombTapInput>& b) {
    // The same flag appears twice: `acceptTaps` gives its starting value, and SetAcceptTaps lets
    // an event switch it during play.
    b.Field("rayCamera", &BombTapInput::rayCamera)
        .Field("maxDistance", &BombTapInput::maxDistance)
        .Field("acceptTaps", &BombTapInput::acceptTaps)
        .Operation("SetAcceptTaps", &BombTapInput::SetAcceptTaps);
}

void Describe(TypeBuilder<BombMinigame>& b) {
    // The three outcomes take no arguments, as the sequence's OnBombDiffused and OnBombExplode
    // carry none.
    b.Field("sequence", &BombMinigame::sequence)
        .Field("timer", &BombMinigame::timer)
        .Field("minigame", &BombMinigame::minigame)
        .Field("tapInput", &BombMinigame::tapInput)
        .Field("fuseBar", &BombMinigame::fuseBar)
        .Field("firstLevel", &BombMinigame::firstLevel)
        .Field("levelSteps", &BombMinigame::levelSteps)
        .Field("levelSeconds", &BombMinigame::levelSeconds)
        .Field("extraSeconds", &BombMinigame::extraSeconds)
        .Field("onArmed", &BombMinigame::onArmed)
        .Field("onDefused", &BombMinigame::onDefused)
        .Field("onExploded", &BombMinigame::onExploded)
        .Operation("Defuse", &BombMinigame::Defuse)
        .Operation("Explode", &BombMinigame::Explode)
        .Operation("TimeUp", &BombMinigame::TimeUp);
}

void Describe(TypeBuilder<BombBot>& b) {
    // Just fields are described for the bot, so content can tune it but has no operation to call
    // on it.
    b.Field("skill", &BombBot::skill)
        .Field("pointerId", &BombBot::pointerId)
        .Field("minigame", &BombBot::minigame)
        .Field("sequence", &BombBot::sequence)
        .Field("reactionSeconds", &BombBot::reactionSeconds)
        .Field("mistakeChance", &BombBot::mistakeChance)
        .Field("retrySeconds", &BombBot::retrySeconds);
}

// Registration belongs to the world passed in, so each world that loads bomb content needs its own
// call, made before that content is read.
void RegisterBombContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<BombSequenceController>("BombSequenceController");
    kinds.RegisterComponent<BombSequenceUIController>("BombSequenceUIController");
    kinds.RegisterComponent<BombPart>("BombPart");
    kinds.RegisterComponent<BombTapInput>("BombTapInput");
    kinds.RegisterComponent<BombMinigame>("BombMinigame");
    kinds.RegisterComponent<BombBot>("BombBot");
}

}  // namespace breakroom::game
