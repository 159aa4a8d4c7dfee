/*
 * Gives the dodgeball's types their content form. The Describe overloads pair names used in
 * content with members of a type, as fields to fill or operations to call, and
 * RegisterDodgeballContentKinds then enters the concrete types in one world's registry under their
 * kind names. Types with a shared base take in its description through Base, and small records
 * such as LevelData are described but not registered as kinds. The quoted names are plain strings
 * beside the member pointers, so a member can be renamed without touching its string, while
 * changing a string changes what content has to write.
 */
#include "game/minigames/dodgeball/ContentKinds.h"

#include "game/flow/ContentKinds.h"
#include "game/minigames/dodgeball/ActionSetIdentity.h"
#include "game/minigames/dodgeball/AimSpots.h"
#include "game/minigames/dodgeball/ArrowWorldPanel.h"
#include "game/minigames/dodgeball/BallReturn.h"
#include "game/minigames/dodgeball/BloblShadowController.h"
#include "game/minigames/dodgeball/CameraShakeEnforcer.h"
#include "game/minigames/dodgeball/ConditionIsNotMaxLevel.h"
#include "game/minigames/dodgeball/DodgeBallGameManager.h"
#include "game/minigames/dodgeball/DodgeballBot.h"
#include "game/minigames/dodgeball/EnemiesData.h"
#include "game/minigames/dodgeball/EnemyBrain.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/EnemyThrower.h"
#include "game/minigames/dodgeball/GameplayWindow.h"
#include "game/minigames/dodgeball/HomeWindow.h"
#include "game/minigames/dodgeball/LevelsData.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "game/minigames/dodgeball/PlayerIdentities.h"
#include "game/minigames/dodgeball/SoloVirtualCameraController.h"
#include "game/minigames/dodgeball/StandUpAfterFall.h"
#include "game/minigames/dodgeball/SwapCharacterModel.h"
#include "game/minigames/dodgeball/Throwable.h"
#include "game/minigames/dodgeball/WallThrowableEnterPlayParticle.h"
#include "game/scripting/ContentKinds.h"
#include "game/ui/ContentKinds.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/character/Character.h"
#include "platform/character/HandReachAction.h"
#include "platform/character/HeadTrackAction.h"
#include "platform/character/Puppet.h"
#include "platform/content/TypeRegistry.h"
#include "platform/effects/BoneStimulationEffect.h"
#include "platform/effects/HighlightEffect.h"
#include "platform/input/ContentKinds.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/PositionConstraint.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/ContentKinds.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

// Every description is declared before the first use below (records are read through them).
void Describe(TypeBuilder<BaseCompetitor>& b);
void Describe(TypeBuilder<PlayerCompetitor>& b);
void Describe(TypeBuilder<EnemyCompetitor>& b);
void Describe(TypeBuilder<EnemyBrain>& b);
void Describe(TypeBuilder<Throwable>& b);
void Describe(TypeBuilder<ThrowerBase>& b);
void Describe(TypeBuilder<PlayerArrowThrower>& b);
void Describe(TypeBuilder<EnemyThrower>& b);
void Describe(TypeBuilder<ArrowWorldPanel>& b);
void Describe(TypeBuilder<WallThrowableEnterPlayParticle>& b);
void Describe(TypeBuilder<DodgeBallGameManager>& b);
void Describe(TypeBuilder<GameplayWindow>& b);
void Describe(TypeBuilder<HomeWindow>& b);
void Describe(TypeBuilder<SwapCharacterModel>& b);
void Describe(TypeBuilder<LevelData>& b);
void Describe(TypeBuilder<LevelsData>& b);
void Describe(TypeBuilder<EnemyData>& b);
void Describe(TypeBuilder<EnemiesData>& b);
void Describe(TypeBuilder<PlayerIdentity>& b);
void Describe(TypeBuilder<PlayerIdentities>& b);
void Describe(TypeBuilder<ConditionIsNotMaxLevel>& b);
void Describe(TypeBuilder<ActionSetIdentity>& b);
void Describe(TypeBuilder<BallReturn>& b);
void Describe(TypeBuilder<AimSpots>& b);
void Describe(TypeBuilder<BloblShadowController>& b);
void Describe(TypeBuilder<CameraShakeEnforcer>& b);
void Describe(TypeBuilder<SoloVirtualCameraController>& b);
void Describe(TypeBuilder<StandUpAfterFall>& b);
void Describe(TypeBuilder<DodgeballBot>& b);

// Shared part of PlayerCompetitor and EnemyCompetitor, which both pull it in through Base.
// BaseCompetitor itself has no entry in RegisterDodgeballContentKinds, so it is not a kind of its
// own, and a field added here reaches both competitors at once.
void Describe(TypeBuilder<BaseCompetitor>& b) {
    // Events such as onCharacterHit go through Field just like plain values; Operation is for
    // methods. DodgeBallGameManager adds its own listeners to onCharacterHit and onKillStart in
    // PrepareEnemy, so anything else attached to these events shares them with the match logic.
    b.Field("ragdoll", &BaseCompetitor::ragdoll)
        .Field("maxHealth", &BaseCompetitor::maxHealth)
        .Field("thrower", &BaseCompetitor::thrower)
        .Field("hitGraceTime", &BaseCompetitor::hitGraceTime)
        .Field("materialReference", &BaseCompetitor::materialReference)
        .Field("positionConstraint", &BaseCompetitor::positionConstraint)
        .Field("killRagdollOnHit", &BaseCompetitor::killRagdollOnHit)
        .Field("handArmColliders", &BaseCompetitor::handArmColliders)
        .Field("hitHandAction", &BaseCompetitor::hitHandAction)
        .Field("headTrackAction", &BaseCompetitor::headTrackAction)
        .Field("renderers", &BaseCompetitor::renderers)
        .Field("hitColorTweenLoops", &BaseCompetitor::hitColorTweenLoops)
        .Field("originRadius", &BaseCompetitor::originRadius)
        .Field("originForce", &BaseCompetitor::originForce)
        .Field("onCharacterHit", &BaseCompetitor::onCharacterHit)
        .Field("onDamageDealt", &BaseCompetitor::onDamageDealt)
        .Field("onKillStart", &BaseCompetitor::onKillStart)
        .Operation("OnStandBackUp", &BaseCompetitor::OnStandBackUp);
}

// The player adds nothing to the base description, but the overload is still needed:
// TypeBuilder<PlayerCompetitor> and TypeBuilder<BaseCompetitor> are unrelated types, so the base
// overload cannot simply stand in for this one.
void Describe(TypeBuilder<PlayerCompetitor>& b) {
    b.Base<BaseCompetitor>();
}

// An enemy is spawned while DodgeBallGameManager runs Start, and the manager then hands it the
// ball, the hand handles and the look target from the scene. Those come from code after the spawn,
// not from the fields listed here.
void Describe(TypeBuilder<EnemyCompetitor>& b) {
    // The manager attaches its onEnemyIdConfigured listener only after the spawn, in PrepareEnemy,
    // so an event raised before that does not bring the enemy's name to the gameplay window.
    b.Base<BaseCompetitor>()
        .Field("brain", &EnemyCompetitor::brain)
        .Field("leftHandAction", &EnemyCompetitor::leftHandAction)
        .Field("rightHandAction", &EnemyCompetitor::rightHandAction)
        .Field("quickTeleportGraceTimeEmissionTween",
               &EnemyCompetitor::quickTeleportGraceTimeEmissionTween)
        .Field("quickTeleportHitEmissionLoops", &EnemyCompetitor::quickTeleportHitEmissionLoops)
        .Field("teleportCooldownTime", &EnemyCompetitor::teleportCooldownTime)
        .Field("onEnemyIdConfigured", &EnemyCompetitor::onEnemyIdConfigured)
        .Operation("RunDodge", &EnemyCompetitor::RunDodge)
        .Operation("ResetRunDodgeTimer", &EnemyCompetitor::ResetRunDodgeTimer);
}

// PrepareEnemy calls OverrideBrainAndThrowerValues with the current level's tuning after the enemy
// is spawned, so look at LevelData as well before tuning the enemy through these fields.
void Describe(TypeBuilder<EnemyBrain>& b) {
    // The inner capital V of unitInterValRangeForThrows is part of the string too. Content has to
    // follow the quoted spelling, so tidying it here means changing the content with it.
    b.Field("throwTimerRange", &EnemyBrain::throwTimerRange)
        .Field("heldTimeBeforeFireRange", &EnemyBrain::heldTimeBeforeFireRange)
        .Field("unitInterValRangeForThrows", &EnemyBrain::unitInterValRangeForThrows)
        .Field("useWhatMethodTemporaryVar", &EnemyBrain::useWhatMethodTemporaryVar)
        .Field("enemyMaxThrowForce", &EnemyBrain::enemyMaxThrowForce)
        .Field("onHeldTimerStart", &EnemyBrain::onHeldTimerStart)
        .Field("onThrown", &EnemyBrain::onThrown)
        .Operation("SetHasBall", &EnemyBrain::SetHasBall);
}

// Body starts with a capital while its neighbours do not; the strings follow the members'
// spelling, and content has to do the same.
void Describe(TypeBuilder<Throwable>& b) {
    // The ragdoll layer is written as its layer number.
    b.Field("Body", &Throwable::Body)
        .Field("stimulator", &Throwable::stimulator)
        .Field("stimulatorActiveTime", &Throwable::stimulatorActiveTime)
        .Field("ragdollLayer", &Throwable::ragdollLayer)
        .Field("minimumCollisionMagnitude", &Throwable::minimumCollisionMagnitude);
}

// Reached through Base from PlayerArrowThrower and EnemyThrower, and not registered as a kind
// itself. A change to a name here therefore changes the content form of both throwers.
void Describe(TypeBuilder<ThrowerBase>& b) {
    b.Field("maxThrowForce", &ThrowerBase::maxThrowForce)
        .Field("targetThrowable", &ThrowerBase::targetThrowable)
        .Field("autoRemoveOnThrow", &ThrowerBase::autoRemoveOnThrow)
        .Field("onRelease", &ThrowerBase::onRelease);
}

// Base already brings in maxThrowForce, targetThrowable, autoRemoveOnThrow and onRelease, so only
// the fields for aiming with the arrow are added; repeating one of the four would describe the
// same member twice.
void Describe(TypeBuilder<PlayerArrowThrower>& b) {
    b.Base<ThrowerBase>()
        .Field("arrowPanel", &PlayerArrowThrower::arrowPanel)
        .Field("dragDistanceMinCull", &PlayerArrowThrower::dragDistanceMinCull)
        .Field("distancePowerScaler", &PlayerArrowThrower::distancePowerScaler)
        .Field("uiDistancePowerScaler", &PlayerArrowThrower::uiDistancePowerScaler)
        .Field("screenDepth", &PlayerArrowThrower::screenDepth)
        .Field("arrowFillEaseType", &PlayerArrowThrower::arrowFillEaseType)
        .Field("useAsSlingshot", &PlayerArrowThrower::useAsSlingshot)
        .Field("useUIOnly", &PlayerArrowThrower::useUIOnly)
        .Field("onMouseDown", &PlayerArrowThrower::onMouseDown);
}

// An enemy thrower is set up through the base fields alone. A field added to EnemyThrower stays
// out of content's reach until it is chained after Base here.
void Describe(TypeBuilder<EnemyThrower>& b) {
    b.Base<ThrowerBase>();
}

void Describe(TypeBuilder<ArrowWorldPanel>& b) {
    b.Field("ArrowDirectionTransform", &ArrowWorldPanel::ArrowDirectionTransform)
        .Field("pullArrowTransform", &ArrowWorldPanel::pullArrowTransform)
        .Field("maxDistance", &ArrowWorldPanel::maxDistance)
        .Field("directionLine", &ArrowWorldPanel::directionLine)
        .Field("lineOrigin", &ArrowWorldPanel::lineOrigin)
        .Field("lineLength", &ArrowWorldPanel::lineLength)
        .Field("UnitInterval", &ArrowWorldPanel::UnitInterval);
}

void Describe(TypeBuilder<WallThrowableEnterPlayParticle>& b) {
    b.Field("ballTag", &WallThrowableEnterPlayParticle::ballTag)
        .Field("particle", &WallThrowableEnterPlayParticle::particle);
}

// Lists what content sets up. The state of a running match, such as _enemy, _levelData and
// _isGameOver, stays out because Start and the match handlers fill it.
void Describe(TypeBuilder<DodgeBallGameManager>& b) {
    using M = DodgeBallGameManager;
    // Empty references cost different things: without enemySpawnPoint the enemy is spawned at the
    // zero position, without levelsData the default tuning is used, and without enemyData no enemy
    // is spawned. The EventID fields hold names of bus events, while onGameWon and onGameLost are
    // events on the manager itself; GameOver raises both sorts.
    b.Field("enemyData", &M::enemyData)
        .Field("levelsData", &M::levelsData)
        .Field("swapCharacterModel", &M::swapCharacterModel)
        .Field("gameplayTargetGroup", &M::gameplayTargetGroup)
        .Field("enemySpawnPoint", &M::enemySpawnPoint)
        .Field("player", &M::player)
        .Field("enemyThrowable", &M::enemyThrowable)
        .Field("enemyBehindTransform", &M::enemyBehindTransform)
        .Field("enemyLeftHandHandle", &M::enemyLeftHandHandle)
        .Field("enemyRightHandHandle", &M::enemyRightHandHandle)
        .Field("homeWindow", &M::homeWindow)
        .Field("gameplayWindow", &M::gameplayWindow)
        .Field("onStartGameEventID", &M::onStartGameEventID)
        .Field("onGameplayCompleteEventID", &M::onGameplayCompleteEventID)
        .Field("onGameOverWonEventID", &M::onGameOverWonEventID)
        .Field("onGameOverLostEventID", &M::onGameOverLostEventID)
        .Field("dodgeChanceProperty", &M::dodgeChanceProperty)
        .Field("onGameWon", &M::onGameWon)
        .Field("onGameLost", &M::onGameLost);
}

// The WindowBase fields come in through Base, so only what the match screen adds is listed. The
// hearts and the enemy's name are changed at run time by DodgeBallGameManager through calls on
// this window.
void Describe(TypeBuilder<GameplayWindow>& b) {
    b.Base<WindowBase>()
        .Field("playerLives", &GameplayWindow::playerLives)
        .Field("enemyLives", &GameplayWindow::enemyLives)
        .Field("appearDuration", &GameplayWindow::appearDuration)
        .Field("uniformHeartScaleUp", &GameplayWindow::uniformHeartScaleUp)
        .Field("heartScaleUpDuration", &GameplayWindow::heartScaleUpDuration)
        .Field("enemyText", &GameplayWindow::enemyText);
}

// DodgeBallGameManager has its own onStartGameEventID and subscribes under that value in Awake.
// The two are separate fields, so a start event sent under a different name does not reach the
// manager.
void Describe(TypeBuilder<HomeWindow>& b) {
    b.Base<WindowBase>()
        .Field("button", &HomeWindow::button)
        .Field("onStartGameEventID", &HomeWindow::onStartGameEventID);
}

// The end of this show matters to the match: the manager listens to onCompleteRandomModelSwap,
// switches this object off, shows the enemy and unlocks the start button. Other listeners on the
// event should not count on the enemy being visible yet.
void Describe(TypeBuilder<SwapCharacterModel>& b) {
    b.Field("character", &SwapCharacterModel::character)
        .Field("models", &SwapCharacterModel::models)
        .Field("changeModelTimes", &SwapCharacterModel::changeModelTimes)
        .Field("seconds", &SwapCharacterModel::seconds)
        .Field("onCompleteRandomModelSwap", &SwapCharacterModel::onCompleteRandomModelSwap);
}

// A record rather than a kind: no Register call mentions it, so Name gives it here what the
// registered types get as a string in RegisterDodgeballContentKinds.
void Describe(TypeBuilder<LevelData>& b) {
    // The manager fetches its LevelData once, in Start, and works from that for the whole match.
    // DodgeEnemyChance takes a separate path from the rest: WriteDodgeChance puts it into a script
    // variable.
    b.Name("LevelData")
        .Field("MinimumTimeForTeleport", &LevelData::MinimumTimeForTeleport)
        .Field("MaximumTimeForTeleport", &LevelData::MaximumTimeForTeleport)
        .Field("MinimumTimeHeld", &LevelData::MinimumTimeHeld)
        .Field("MaximumTimeHeld", &LevelData::MaximumTimeHeld)
        .Field("EnemyAccuracy", &LevelData::EnemyAccuracy)
        .Field("DodgeEnemyChance", &LevelData::DodgeEnemyChance)
        .Field("GrabImmediately", &LevelData::GrabImmediately);
}

// The number of rows matters beyond tuning: ConditionIsNotMaxLevel compares the current row with
// LevelsCount, so adding rows to the table keeps that condition true for longer.
void Describe(TypeBuilder<LevelsData>& b) {
    b.Field("levels", &LevelsData::levels);
    b.Field("firstLevel", &LevelsData::firstLevel);
}

// Another record that is named here and not registered.
void Describe(TypeBuilder<EnemyData>& b) {
    b.Name("EnemyData").Field("Template", &EnemyData::Template);
}

// The catalogue from which the manager spawns its opponent. When SpawnRandomEnemy yields nothing,
// Start logs it and skips PrepareEnemy.
void Describe(TypeBuilder<EnemiesData>& b) {
    b.Field("EnemyDatas", &EnemiesData::EnemyDatas);
}

// CharacterIdentity carries this same record at run time, so a member that only code sets can be
// added to PlayerIdentity without a line here.
void Describe(TypeBuilder<PlayerIdentity>& b) {
    b.Name("PlayerIdentity").Field("playerName", &PlayerIdentity::playerName);
}

void Describe(TypeBuilder<PlayerIdentities>& b) {
    b.Field("playerNames", &PlayerIdentities::playerNames)
        .Field("hudTemplate", &PlayerIdentities::hudTemplate)
        .Field("hudOffset", &PlayerIdentities::hudOffset)
        .Field("hudOffsetOnCharacter", &PlayerIdentities::hudOffsetOnCharacter)
        .Field("playerWithArrowOffset", &PlayerIdentities::playerWithArrowOffset)
        .Field("identities", &PlayerIdentities::identities);
}

// Content has to fill levelsData wherever it uses the condition, because Check throws a
// ScriptError on an empty reference and does not answer false.
void Describe(TypeBuilder<ConditionIsNotMaxLevel>& b) {
    b.Field("levelsData", &ConditionIsNotMaxLevel::levelsData);
}

// A scripting kind and not a component: it is registered through RegisterScriptKind, next to
// ConditionIsNotMaxLevel.
void Describe(TypeBuilder<ActionSetIdentity>& b) {
    b.Field("target", &ActionSetIdentity::target)
        .Field("isPlayer", &ActionSetIdentity::isPlayer)
        .Field("changeModel", &ActionSetIdentity::changeModel);
}

void Describe(TypeBuilder<BallReturn>& b) {
    b.Field("thrower", &BallReturn::thrower)
        .Field("hand", &BallReturn::hand)
        .Field("returnAfter", &BallReturn::returnAfter)
        .Field("restSpeed", &BallReturn::restSpeed)
        .Field("minimumFlight", &BallReturn::minimumFlight)
        .Field("travelSeconds", &BallReturn::travelSeconds)
        .Field("onBallLeft", &BallReturn::onBallLeft)
        .Field("onBallBack", &BallReturn::onBallBack);
}

void Describe(TypeBuilder<StandUpAfterFall>& b) {
    b.Field("competitor", &StandUpAfterFall::competitor)
        .Field("standUpSeconds", &StandUpAfterFall::standUpSeconds)
        .Field("onStoodUp", &StandUpAfterFall::onStoodUp);
}

void Describe(TypeBuilder<BloblShadowController>& b) {
    // The ground mask stays the ground layer (layer masks have no content form yet).
    b.Field("shadowObject", &BloblShadowController::shadowObject)
        .Field("minScale", &BloblShadowController::minScale)
        .Field("maxScale", &BloblShadowController::maxScale)
        .Field("MaxHeightColor", &BloblShadowController::MaxHeightColor);
}

// shaketimer is left out because it is a running countdown: a value from content would make Update
// count it down and clear the gain without any ShakeCamera call. m_vCam may stay empty when the
// virtual camera sits on the same object, since OnValidate looks it up there.
void Describe(TypeBuilder<CameraShakeEnforcer>& b) {
    // ShakeCamera is overloaded, so a bare member pointer would be ambiguous. The lambda picks the
    // version without arguments, which shakes with f_intensity and f_time from this same
    // description.
    b.Field("m_vCam", &CameraShakeEnforcer::m_vCam)
        .Field("f_intensity", &CameraShakeEnforcer::f_intensity)
        .Field("f_time", &CameraShakeEnforcer::f_time)
        .Operation("ShakeCamera", [](CameraShakeEnforcer& c) { c.ShakeCamera(); });
}

// Turning solo on and off are two operations with names of their own, so content chooses the
// direction by the operation it calls.
void Describe(TypeBuilder<SoloVirtualCameraController>& b) {
    b.Field("virtualCamera", &SoloVirtualCameraController::virtualCamera)
        .Operation("SetVirtualCameraAsSolo", &SoloVirtualCameraController::SetVirtualCameraAsSolo)
        .Operation("SetVirtualCameraAsSoloOff",
                   &SoloVirtualCameraController::SetVirtualCameraAsSoloOff);
}

void Describe(TypeBuilder<AimSpots>& b) {
    b.Field("spots", &AimSpots::spots).Operation("MoveToNextSpot", &AimSpots::MoveToNextSpot);
}

void Describe(TypeBuilder<DodgeballBot>& b) {
    b.Field("skill", &DodgeballBot::skill)
        .Field("pointerId", &DodgeballBot::pointerId)
        .Field("player", &DodgeballBot::player)
        .Field("enemy", &DodgeballBot::enemy)
        .Field("homeWindow", &DodgeballBot::homeWindow)
        .Field("reactionSeconds", &DodgeballBot::reactionSeconds)
        .Field("aimErrorDegrees", &DodgeballBot::aimErrorDegrees)
        .Field("powerError", &DodgeballBot::powerError)
        .Field("slowDragFrames", &DodgeballBot::slowDragFrames)
        .Field("fastDragFrames", &DodgeballBot::fastDragFrames);
}

// The registry is fetched for the given world, so this has to run for a world before content
// naming these kinds is loaded into it. A new component needs a Describe overload above as well as
// its line here.
void RegisterDodgeballContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<PlayerCompetitor>("PlayerCompetitor");
    kinds.RegisterComponent<EnemyCompetitor>("EnemyCompetitor");
    kinds.RegisterComponent<EnemyBrain>("EnemyBrain");
    kinds.RegisterComponent<Throwable>("Throwable");
    kinds.RegisterComponent<PlayerArrowThrower>("PlayerArrowThrower");
    kinds.RegisterComponent<EnemyThrower>("EnemyThrower");
    kinds.RegisterComponent<ArrowWorldPanel>("ArrowWorldPanel");
    kinds.RegisterComponent<WallThrowableEnterPlayParticle>("WallThrowableEnterPlayParticle");
    kinds.RegisterComponent<DodgeBallGameManager>("DodgeBallGameManager");
    kinds.RegisterComponent<GameplayWindow>("GameplayWindow");
    kinds.RegisterComponent<HomeWindow>("HomeWindow");
    kinds.RegisterComponent<SwapCharacterModel>("SwapCharacterModel");
    kinds.RegisterComponent<BallReturn>("BallReturn");
    kinds.RegisterComponent<AimSpots>("AimSpots");
    // The spelling Blobl is part of the kind's name. Changing the string here alone would leave
    // content naming a kind that is no longer registered.
    kinds.RegisterComponent<BloblShadowController>("BloblShadowController");
    kinds.RegisterComponent<CameraShakeEnforcer>("CameraShakeEnforcer");
    kinds.RegisterComponent<SoloVirtualCameraController>("SoloVirtualCameraController");
    kinds.RegisterComponent<StandUpAfterFall>("StandUpAfterFall");
    kinds.RegisterComponent<DodgeballBot>("DodgeballBot");
    // These three are data assets, which other objects refer to, such as the manager through
    // levelsData and enemyData. The records LevelData, EnemyData and PlayerIdentity need no entry
    // of their own.
    kinds.RegisterDataAsset<LevelsData>("LevelsData");
    kinds.RegisterDataAsset<EnemiesData>("EnemiesData");
    kinds.RegisterDataAsset<PlayerIdentities>("PlayerIdentities");
    // Scripting kinds go through a separate function that takes the world itself and not the
    // registry fetched above.
    platform::vscript::RegisterScriptKind<ConditionIsNotMaxLevel>(world, "ConditionIsNotMaxLevel");
    platform::vscript::RegisterScriptKind<ActionSetIdentity>(world, "ActionSetIdentity");
}

}  // namespace breakroom::game
