#pragma once
// UI_BarController: a circular bar that follows an object of the 3D world and fills from a
// polled value (see CircularBarData). SetData starts it: full when it counts down, empty when
// it counts up. Every UpdateRate seconds it reads the text, the progress and the visibility;
// once the progress has reached its end (at most 0 counting down, at least 1 counting up) the
// bar turns off: its scale is restored, its object deactivated and OnCompleted runs (the bar
// window uses it to take the bar back).
//
// A bar ends once: TurnOff on a bar that is already off does nothing. A bar also ends (with
// its callback) when its target is destroyed or its progress is not a number. After each
// frame's updates it is placed over the target's world position plus `offset` on the root
// canvas, through the main camera (looked up again when the one found before has gone).

#include <functional>

#include "game/ui/widgets/CircularBarData.h"
#include "game/ui/widgets/UI_CircleController.h"
#include "game/ui/widgets/UI_RadialSprite.h"
#include "game/ui/widgets/WorldPlacement.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextGraphic.h"

namespace breakroom::game {

class UI_BarController : public platform::engine::Component {
public:
    // Editor-set fields.
    platform::engine::Ref<UI_CircleController> circleController;  // this object's if unset
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    platform::engine::Vec2 offset{0, 2};  // added to the target's world x and y
    bool bUpdateColor = false;            // colour the ring by progress
    platform::engine::Ref<platform::engine::SceneObject> mCanvas;  // the root canvas if unset
    platform::engine::Ref<platform::ui::TextGraphic> showText;
    std::vector<platform::engine::Ref<UI_RadialSprite>> radialSprites;

    // Run when the bar turns off (not by TurnOffWithoutCallBack).
    std::function<void()> OnCompleted;

    void SetData(CircularBarData data);
    void UpdateSliderValue(float value);
    void ResetSlider(bool endsOnZero, bool shouldTween);
    void UpdateCircleColor(float value);
    void SetPositionInCanvas(platform::engine::Vec3 targetPos, platform::engine::Vec2 offset);
    void UpdateText();
    // false: the remembered scale back and the object deactivated; true: nothing.
    void SetBarVisiblityState(bool visible);
    void TurnOff();
    void TurnOffWithoutCallBack();
    void UpdateSprites();
    void UpdateSpritesState();
    // The canvas group's opacity 1 or 0.
    void SetVisible(bool visible);

    platform::engine::SceneObject* MainCanvas();
    platform::camera::Camera* TargetCamera() { return _targetCamera.Get(world()); }
    // Between SetData and turning off.
    bool IsRunning() const { return _running; }
    const CircularBarData& data() const { return _data; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void End(bool withCallback);
    bool TargetGone() const;

    CircularBarData _data;
    float _updateRateTimer = 0;
    platform::engine::Vec3 _mBarInitialScale = platform::engine::Vec3::One();
    MainCameraLookup _targetCamera;
    bool _running = false;
    bool _hadTarget = false;
};

}  // namespace breakroom::game
