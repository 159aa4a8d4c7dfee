/*
 * Turns one finger's drag into an aim and a throw. OnFingerDown claims a finger, Update turns its
 * drag into a direction and power, and OnFingerUp throws. The arrow panel carries the result
 * between them: ArrowStep writes the power and rotation there and Release reads the throw back
 * from it. The finger pointer, its index and the aiming flag are set and cleared together, and
 * Start must have computed the scale factors before a drag is measured.
 */
#include "game/minigames/dodgeball/PlayerArrowThrower.h"

#include <algorithm>

#include "game/minigames/dodgeball/ArrowWorldPanel.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "platform/camera/Screen.h"
#include "platform/character/Character.h"
#include "platform/engine/World.h"
#include "platform/haptics/HapticsService.h"
#include "platform/input/Finger.h"
#include "platform/input/Input.h"

namespace breakroom::game {

using platform::engine::Quat;
using platform::engine::Vec2;
using platform::engine::Vec3;
using platform::input::Finger;
using platform::input::Input;

void PlayerArrowThrower::OnEnable() {
    Input& input = world().Service<Input>();
    _downToken = input.onFingerDown.Add([this](Finger& f) { OnFingerDown(f); });
    _upToken = input.onFingerUp.Add([this](Finger& f) { OnFingerUp(f); });
    _isListeningToInput = true;
}

void PlayerArrowThrower::OnDisable() {
    // A disabled thrower hears no finger-up: it lets go of the held finger now (without a
    // throw), or on enabling it would aim with a finger that has gone, or been reused. The
    // arrow it was showing goes with it.
    if (_isMouseButtonDown)
        ResetRatioValue();
    // Must follow the check above, since it clears the flag which that check reads.
    EnforceReleaseMouseInput();
    if (!_isListeningToInput)
        return;
    Input& input = world().Service<Input>();
    input.onFingerDown.Remove(_downToken);
    input.onFingerUp.Remove(_upToken);
    _isListeningToInput = false;
}

void PlayerArrowThrower::Start() {
    _referenceDPICache = world().Service<Input>().referenceDpi;
    _direction = kInitialDirection;
    const auto dpi = static_cast<float>(_referenceDPICache);
    // World mode's default scaler of 1 at 200 DPI makes 0.005 metres a full-power drag.
    _dpiScalerFactor = distancePowerScaler / dpi;
    _uiOnlyDpiScalerFactor = uiDistancePowerScaler / dpi;
}

float PlayerArrowThrower::FullPowerDragLength() const {
    if (!useUIOnly)
        return _dpiScalerFactor;
    const auto& screen = world().Service<platform::camera::Screen>();
    const int shorter = std::min(screen.width, screen.height);
    if (shorter <= 0)
        return _uiOnlyDpiScalerFactor;
    // On a 1280 by 720 screen the default 571 pixels shrink to about 381, that is 571 * 720 /
    // 1080.
    return _uiOnlyDpiScalerFactor * static_cast<float>(shorter) / kTunedScreenShortSide;
}

void PlayerArrowThrower::OnFingerDown(Finger& finger) {
    // While one finger is held, further fingers are ignored, so the aim can't jump between them.
    if (!_isGameStarted || _finger)
        return;
    _finger = &finger;
    _fingerIndex = finger.index;
    _isMouseButtonDown = true;
    ArrowStep(kTouchDownPower, _direction);
    TurnBallAndCharacter(_direction);
    onMouseDown.Invoke();
}

void PlayerArrowThrower::Update() {
    if (!_isMouseButtonDown || !_finger)
        return;
    const Finger& f = *_finger;
    float distance = 0;
    Vec3 drag;
    if (useUIOnly) {
        const Vec2 d = f.screenPosition - f.startScreenPosition;
        distance = d.Magnitude();
        drag = Vec3(d, 0);
    } else {
        auto from = screenDepth.Convert(world(), f.startScreenPosition);
        auto to = screenDepth.Convert(world(), f.screenPosition);
        if (!from || !to)
            return;  // no camera to look through (logged by the conversion)
        drag = *to - *from;
        distance = drag.Magnitude();
    }
    // The comparison is strict, so with the default cull of 0 even a finger that has not moved
    // goes on, and ArrowStep raises its zero power to kMinimumPower.
    if (distance < dragDistanceMinCull)
        return;
    // Guards the division: a drag of no length has no direction to take.
    if (distance > platform::engine::kEpsilon)
        _direction = drag / distance;
    if (useAsSlingshot)
        _direction = -_direction;
    const float fullPower = FullPowerDragLength();
    // With the default cubic ease, a 400 pixel drag out of 571 is a fraction of 0.7 and a power of
    // about 0.34. A full-power length of zero or less counts as full power instead of dividing by
    // it.
    const float fraction = fullPower > 0 ? std::clamp(distance / fullPower, 0.0f, 1.0f) : 1.0f;
    const float eased = platform::tween::EasedValue(0.0f, 1.0f, fraction, arrowFillEaseType);
    ArrowStep(eased, _direction);
    TurnBallAndCharacter(_direction);
}

void PlayerArrowThrower::OnFingerUp(Finger& finger) {
    if (!_isGameStarted || !_finger || finger.index != _fingerIndex)
        return;
    // The finger is let go before the throw, so whatever the throw sets off already sees
    // IsAiming() as false and can't end the same hold twice.
    _isMouseButtonDown = false;
    _finger = nullptr;
    _fingerIndex = -1;
    Release();
}

void PlayerArrowThrower::Release() {
    ArrowWorldPanel* panel = arrowPanel.Get();
    if (!panel) {
        world().log.Warning("PlayerArrowThrower '{}' has no arrow panel to throw along",
                            gameObject().Path());
        return;
    }
    // The panel's direction and power are read before the arrow is shrunk. Without a panel there
    // is nothing to read, so the method has already returned without throwing.
    Throw(panel->GetForceDirection(), panel->UnitInterval);
    panel->ChangePullArrowRectY(0);
}

void PlayerArrowThrower::ArrowStep(float eased, Vec3 direction) {
    ArrowWorldPanel* panel = arrowPanel.Get();
    if (!panel)
        return;
    // A drag of 0.6 of full power eases to 0.216 and is raised to 0.22 here, so the arrow on show
    // and the throw share the same floor.
    const float value = std::clamp(eased, kMinimumPower, 1.0f);
    panel->ChangePullArrowRectY(value);
    panel->OverrideUnitInterval(value);
    // Forward stays fixed and the up axis follows the aim, so the arrow turns about its pointing
    // direction.
    if (auto* arrow = panel->ArrowDirectionTransform.Get())
        arrow->transform().SetLocalRotation(Quat::LookRotation(Vec3::Forward(), direction));
}

void PlayerArrowThrower::TurnBallAndCharacter(Vec3 direction) {
    // The ball's forward axis is held up and its up axis is turned toward the aim.
    if (auto* ball = ThrowableTransform())
        ball->SetLocalRotation(Quat::LookRotation(Vec3::Up(), direction));
    PlayerCompetitor* competitor = _playerCompetitor.Get();
    platform::character::Character* character =
        competitor ? competitor->ScriptedCharacter() : nullptr;
    // Only the horizontal part counts. A screen-mode drag has no z, so (0.6, 0.8, 0) becomes (1,
    // 0, 0) and the character faces squarely sideways.
    const Vec3 facing = Vec3(direction.x, 0, direction.z).Normalized();
    // An aim straight up or down the screen gives no facing: the character keeps its own.
    if (character && facing != Vec3::Zero())
        character->transform().SetLocalRotation(Quat::LookRotation(facing, Vec3::Up()));
}

void PlayerArrowThrower::Throw(Vec3 force, float unitInterval) {
    ThrowerBase::Throw(force, unitInterval);
    world().Service<platform::haptics::HapticsService>().Vibrate();
}

// Leaves the arrow as drawn, so callers that want it gone also call ResetRatioValue. Lifting the
// forgotten finger later throws nothing, because OnFingerUp needs a held one.
void PlayerArrowThrower::EnforceReleaseMouseInput() {
    _isMouseButtonDown = false;
    _finger = nullptr;
    _fingerIndex = -1;
}

void PlayerArrowThrower::ResetRatioValue() {
    if (ArrowWorldPanel* panel = arrowPanel.Get())
        panel->ChangePullArrowRectY(0);
}

}  // namespace breakroom::game
