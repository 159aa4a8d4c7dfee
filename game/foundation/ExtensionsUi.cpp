// The interface helpers of Extensions, kept apart from the pure ones.

#include "game/foundation/Extensions.h"

#include "platform/camera/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/TextLabel.h"

namespace breakroom::game {

using namespace platform;

// Writes text, colour, visibility, click actions and canvas positions onto interface objects the
// caller passes in. Nothing is kept between calls, and a null pointer argument turns a call into a
// no-op, or an empty list from GetChildren. The button helpers reach their labels through
// ForButtonLabels and then set the button's visibility from what they were given.
void Extensions::TrySetText(ui::TextGraphic* label, std::string_view text) {
    if (label)
        label->SetTextOrHide(std::string(text));
}

void Extensions::TrySetColor(ui::Graphic* graphic, engine::Color color) {
    if (graphic)
        graphic->color = color;
}

void Extensions::TrySetChildrenColor(engine::Transform* parent, engine::Color color) {
    if (!parent)
        return;
    // Direct children only: deeper descendants keep their colour, as do children without a
    // Graphic.
    for (engine::Transform* child : GetChildren(parent)) {
        if (auto* g = child->gameObject().GetComponent<ui::Graphic>())
            g->color = color;
    }
}

// The list is a snapshot in child order, so callers can reparent children while looping over it.
std::vector<engine::Transform*> Extensions::GetChildren(engine::Transform* transform) {
    std::vector<engine::Transform*> out;
    if (!transform)
        return out;
    for (int i = 0; i < transform->childCount(); ++i)
        out.push_back(transform->GetChild(i));
    return out;
}

// Leaves the active state alone; AutoEnable can set it from the text afterwards.
void Extensions::SetTextDetails(ui::TextGraphic* label, std::string_view text,
                                engine::Color color) {
    if (!label)
        return;
    label->text = std::string(text);
    label->color = color;
}

void Extensions::SetButtonAction(ui::Button* button, std::function<void()> action) {
    if (!button)
        return;
    // Clearing first makes the new action replace earlier ones instead of stacking; an empty
    // action leaves the button with none.
    button->onClick.RemoveAll();
    if (action)
        button->onClick.Add(std::move(action));
}

namespace {
// fn can run twice, once per label kind, so it must not move from what it captures.
template <typename Fn>
void ForButtonLabels(ui::Button& button, Fn fn) {
    if (auto* plain = button.gameObject().GetComponentInChildren<ui::Text>(true))
        fn(*plain);
    if (auto* rich = button.gameObject().GetComponentInChildren<ui::TextLabel>(true))
        fn(*rich);
}
}  // namespace

void Extensions::SetButtonDetails(ui::Button* button, std::string_view text,
                                  std::function<void()> action, engine::Color fontColor) {
    if (!button)
        return;
    ForButtonLabels(*button,
                    [&](ui::TextGraphic& label) { SetTextDetails(&label, text, fontColor); });
    // Must be computed before the move below, which leaves action unspecified. An action without
    // text still shows the button.
    const bool show = static_cast<bool>(action) || !text.empty();
    SetButtonAction(button, std::move(action));
    button->gameObject().SetActive(show);
}

void Extensions::SetButtonText(ui::Button* button, std::string_view text) {
    if (!button)
        return;
    ForButtonLabels(*button, [&](ui::TextGraphic& label) { label.text = std::string(text); });
    // Here text alone decides visibility: empty text hides the button even if it has an action.
    button->gameObject().SetActive(!text.empty());
}

void Extensions::AutoEnable(ui::TextGraphic* label) {
    if (label)
        label->gameObject().SetActive(!label->text.empty());
}

void Extensions::TrySetActive(engine::SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

void Extensions::SetPositionInCanvas(engine::RectTransform* rect, engine::Vec3 worldPosition,
                                     const camera::Camera* camera,
                                     const engine::RectTransform* rootCanvasRect) {
    if (!rootCanvasRect)
        return;
    SetPositionInCanvas(rect, worldPosition, camera, rootCanvasRect->rect().Size());
}

void Extensions::SetPositionInCanvas(engine::RectTransform* rect, engine::Vec3 worldPosition,
                                     const camera::Camera* camera, engine::Vec2 size) {
    if (!rect || !camera)
        return;
    engine::Vec3 v = camera->WorldToViewportPoint(worldPosition);
    // Viewport fractions become offsets from the canvas centre: x 0.75 on a width of 800 gives 600
    // - 400 = 200, and 0.5 gives 0.
    rect->SetAnchoredPosition({v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f});
}

}  // namespace breakroom::game
