#pragma once
// Helpers the game's code calls on values: rounding an amount to a step and turning a
// PascalCase name into words. (The interface helpers of the same family live with the UI.)

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace breakroom::platform::engine {
class SceneObject;
class Transform;
class RectTransform;
}  // namespace breakroom::platform::engine
namespace breakroom::platform::ui {
class TextGraphic;
class Graphic;
class Button;
}  // namespace breakroom::platform::ui
namespace breakroom::platform::camera {
class Camera;
}

namespace breakroom::game {

class Extensions {
public:
    Extensions() = delete;

    // value / roundUp rounded to the nearest whole number (halves to even), times roundUp,
    // at least roundUp, truncated to an int: RoundUp(1250, 100) is 1200, RoundUp(10, 100) is
    // 100. Results beyond the int range saturate; roundUp 0 gives 0.
    static std::int32_t RoundUp(float value, std::int32_t roundUp);

    // A space before every upper-case ASCII letter except the first character:
    // "CashRewardPopup" -> "Cash Reward Popup", "ABC" -> "A B C".
    static std::string ToSentence(std::string_view s);

    // Interface helpers. Each does nothing for a missing element (nullptr).
    // Sets the text and shows the label's object only when the text is not empty (both kinds of
    // label).
    static void TrySetText(platform::ui::TextGraphic* label, std::string_view text);
    static void TrySetColor(platform::ui::Graphic* graphic, platform::engine::Color color);
    // The colour of every direct child that has a graphic.
    static void TrySetChildrenColor(platform::engine::Transform* parent,
                                    platform::engine::Color color);
    // The direct children in order; empty when there are none.
    static std::vector<platform::engine::Transform*> GetChildren(
        platform::engine::Transform* transform);
    static void SetTextDetails(platform::ui::TextGraphic* label, std::string_view text,
                               platform::engine::Color color);
    // Removes every code-added click listener, then adds `action` when it is set.
    static void SetButtonAction(platform::ui::Button* button, std::function<void()> action);
    // Text and colour on the button's first label of each kind, the action as above; the button
    // shows only when it has an action or a text.
    static void SetButtonDetails(platform::ui::Button* button, std::string_view text,
                                 std::function<void()> action, platform::engine::Color fontColor);
    // The text of those labels, keeping their colours; shown only when the text is not empty.
    static void SetButtonText(platform::ui::Button* button, std::string_view text);
    // Shows the label's object only when its text is not empty.
    static void AutoEnable(platform::ui::TextGraphic* label);
    static void TrySetActive(platform::engine::SceneObject* object, bool active);
    // Places `rect` over a world position as `camera` sees it: its anchored position becomes
    // (vx * W - W / 2, vy * H - H / 2) for the viewport point (vx, vy) and the root canvas size W x
    // H.
    static void SetPositionInCanvas(platform::engine::RectTransform* rect,
                                    platform::engine::Vec3 worldPosition,
                                    const platform::camera::Camera* camera,
                                    const platform::engine::RectTransform* rootCanvasRect);
    // The same with the root canvas's size in canvas units given (a screen canvas's size is the
    // screen's, whatever its rectangle was laid out with).
    static void SetPositionInCanvas(platform::engine::RectTransform* rect,
                                    platform::engine::Vec3 worldPosition,
                                    const platform::camera::Camera* camera,
                                    platform::engine::Vec2 canvasSize);
};

}  // namespace breakroom::game
