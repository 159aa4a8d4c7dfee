#pragma once
// PlayerArrowThrower: the player's drag-to-aim thrower. A finger going down (once the game has
// started) begins aiming at 0.8 power along the last direction; dragging sets the direction and
// the power (drag length over the full-power length, eased); lifting that finger throws along
// the pull arrow's direction at the arrow's power (never below 0.22) and vibrates.
//
// Drag lengths: in screen mode (`useUIOnly`) the drag is measured in screen pixels from where
// the finger went down, and full power needs `uiDistancePowerScaler` / reference DPI pixels
// (about 571 at the default 200 DPI) on a screen 1080 pixels across, that share of the shorter
// side on any other screen; in world mode both ends are turned into world points
// `screenDepth.distance` metres in front of the camera and full power needs
// `distancePowerScaler` / reference DPI metres. A bot aims the same way a person does, through
// the input layer's fingers: down, moves, up.
//
// It listens to the input layer's fingers only while enabled.

#include "game/minigames/dodgeball/ThrowerBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/input/ScreenDepth.h"
#include "platform/tween/Ease.h"

namespace breakroom::platform::input {
struct Finger;
}

namespace breakroom::game {

class ArrowWorldPanel;
class PlayerCompetitor;

class PlayerArrowThrower : public ThrowerBase {
public:
    // The aim direction from the first frame until the first drag renews it.
    static constexpr platform::engine::Vec3 kInitialDirection{-0.05369367f, 0.5500326f, 0.8334154f};
    // The arrow's power when aiming starts, and the least power of a throw.
    static constexpr float kTouchDownPower = 0.8f;
    static constexpr float kMinimumPower = 0.22f;

    platform::engine::Ref<ArrowWorldPanel> arrowPanel;
    // Drags shorter than this (pixels in screen mode, metres in world mode) leave the aim as it
    // is.
    float dragDistanceMinCull = 0;
    // Full-power drag lengths before the division by the reference DPI.
    float distancePowerScaler = 1;
    float uiDistancePowerScaler = 114285.7f;
    // World mode's screen-to-world conversion.
    platform::input::ScreenDepth screenDepth;
    // Shapes the drag's power fraction into the arrow's power.
    platform::tween::Ease arrowFillEaseType = platform::tween::Ease::InCubic;
    // Aim opposite to the drag.
    bool useAsSlingshot = false;
    // Screen mode (true) or world mode (false).
    bool useUIOnly = true;
    // Raised when aiming starts.
    platform::engine::WiredEvent<> onMouseDown;

    // Input is accepted from now on.
    void GameStart() { _isGameStarted = true; }
    bool IsGameStarted() const { return _isGameStarted; }
    // Forgets the held finger without throwing.
    void EnforceReleaseMouseInput();
    // Shrinks the pull arrow to zero length.
    void ResetRatioValue();
    void ProvideCompetitor(PlayerCompetitor* competitor) { _playerCompetitor = competitor; }

    // The base throw, then a vibration (also when no ball was held).
    void Throw(platform::engine::Vec3 force, float unitInterval) override;

    // The drag length that gives full power in the current mode (pixels in screen mode, metres
    // in world mode), known from the first frame. A bot drags this far times the power
    // fraction it wants (before the ease) along the screen direction it wants to aim.
    // Screen mode's length is tuned on a phone held upright, 1080 pixels across
    // (kTunedScreenShortSide): on a screen or window of another size it is the same share of the
    // shorter side, read afresh each time, so the drag fits a landscape or small window too.
    float FullPowerDragLength() const;
    static constexpr float kTunedScreenShortSide = 1080;

    bool IsAiming() const { return _isMouseButtonDown; }
    // The index of the finger aiming now, or -1.
    int HeldFingerIndex() const { return _finger ? _fingerIndex : -1; }
    platform::engine::Vec3 Direction() const { return _direction; }
    bool IsListeningToInput() const { return _isListeningToInput; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnFingerDown(platform::input::Finger& finger);
    void OnFingerUp(platform::input::Finger& finger);
    void ArrowStep(float eased, platform::engine::Vec3 direction);
    void TurnBallAndCharacter(platform::engine::Vec3 direction);
    void Release();

    bool _isMouseButtonDown = false;
    platform::input::Finger* _finger = nullptr;
    int _fingerIndex = -1;
    bool _isGameStarted = false;
    bool _isListeningToInput = false;
    platform::engine::ListenerToken _downToken = 0;
    platform::engine::ListenerToken _upToken = 0;
    int _referenceDPICache = 200;
    float _dpiScalerFactor = 0;
    float _uiOnlyDpiScalerFactor = 0;
    platform::engine::Ref<PlayerCompetitor> _playerCompetitor;
    platform::engine::Vec3 _direction = kInitialDirection;
};

}  // namespace breakroom::game
