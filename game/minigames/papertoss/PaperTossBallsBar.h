#pragma once
// PaperTossBallsBar: the ring over the launcher's desk that shows the balls left. When the round
// starts it asks the bar window (in the level's Hud) for a bar that counts down from full,
// follows `anchor`, shows the number of balls left in its middle and one icon per ball, each
// checked once thrown. The bar hides once the round is decided and ends when no ball is left
// (or the round's game is gone).

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

class PaperTossGame;
class UI_BarController;
class WindowCircularBars;

class PaperTossBallsBar : public platform::engine::Component {
public:
    platform::engine::Ref<PaperTossGame> game;
    platform::engine::Ref<WindowCircularBars> bars;
    platform::engine::Ref<platform::engine::SceneObject> anchor;
    platform::engine::Ref<platform::ui::Sprite> ballSprite;
    float updateRate = 0.1f;

    UI_BarController* bar() const { return _bar.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    platform::engine::Ref<UI_BarController> _bar;
    int _checked = 0;
};

}  // namespace breakroom::game
