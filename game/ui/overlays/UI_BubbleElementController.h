#pragma once
// UI_BubbleElementController: a speech bubble with a picture that pops up over an object of the
// 3D world for a while. SetData shows it (a scale from 0 to 1, OutElastic); after lifeTime +
// tweenTime seconds it shrinks (InExpo over tweenTime), runs onCompleted at once (its window
// takes it back) and turns inactive at the end of the frame in which the shrink has ended.
//
// A bubble completes once per SetData, whatever its lifeTime (a negative one or one that is
// not a number counts as 0); a destroyed target ends it early. A bubble handed out again while
// it shrinks pops up again and is not switched off by the shrink it interrupted. After each
// frame's updates it sits over its target, offset along the camera's right and up directions.

#include <functional>

#include "game/ui/overlays/UI_BubleImageController.h"
#include "game/ui/widgets/WorldPlacement.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

class UI_BubbleElementController : public platform::engine::Component {
public:
    struct BubbleImageData {
        platform::engine::Ref<platform::ui::Sprite> targetImageSprite;
        bool displayCross = false;
        float lifeTime = 0;
        platform::engine::Vec2 v2_offset{0, 0};
        platform::engine::Color bubbleImageColor = platform::engine::Color::White();
        platform::engine::Ref<platform::engine::SceneObject> TargetPosition;
    };

    std::function<void()> onCompleted;
    platform::engine::Ref<UI_BubleImageController> imageController;  // this object's if unset
    float tweenTime = 0.845f;

    void SetData(BubbleImageData data);
    void SetPosition();
    void SetVisibilityState(bool visible);
    void DeactivateSelf();

    // Between SetData and the start of its shrink.
    bool IsShowing() const { return _showing; }
    const BubbleImageData& data() const { return _data; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    platform::engine::Routine DeactivateAfterShrink(float seconds);

    BubbleImageData _data;
    platform::engine::Ref<platform::engine::SceneObject> _rootRectTransform;
    MainCameraLookup _cachedCamera;
    platform::engine::RoutineHandle _hideRoutine;
    float _deltaTime = 0;
    bool _showing = false;
    bool _hadTarget = false;
};

using BubbleImageData = UI_BubbleElementController::BubbleImageData;

}  // namespace breakroom::game
