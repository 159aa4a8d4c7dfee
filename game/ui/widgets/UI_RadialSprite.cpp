/*
 * Switches one icon between a plain and a checked look, always setting the same three things:
 * image opacity, check mark visibility and outline. OnEnable restores the plain look each time, so
 * a reused icon does not keep an earlier check mark. References that are unset are skipped.
 */
#include "game/ui/widgets/UI_RadialSprite.h"

namespace breakroom::game {

// The outline is looked up on the image's object, which need not be this component's own.
void UI_RadialSprite::Awake() {
    if (auto* img = image.Get())
        _outline = platform::engine::Ref<platform::ui::Outline>(
            img->gameObject().GetComponent<platform::ui::Outline>());
}

void UI_RadialSprite::OnEnable() {
    SetImageAlpha(1);
    if (auto* mark = checkMark.Get())
        mark->SetActive(false);
    TryEnableOutline(true);
}

void UI_RadialSprite::SetSprite(platform::ui::Sprite* sprite) {
    if (auto* img = image.Get())
        img->sprite = platform::engine::Ref<platform::ui::Sprite>(sprite);
}

void UI_RadialSprite::EnableCheckMark() {
    SetImageAlpha(chekMarkEnabledAlpha);
    if (auto* mark = checkMark.Get())
        mark->SetActive(true);
    TryEnableOutline(false);
}

void UI_RadialSprite::SetImageAlpha(float alpha) {
    if (auto* img = image.Get()) {
        // The colour is copied, changed and written back whole, so red, green and blue survive.
        platform::engine::Color c = img->color;
        c.a = alpha;
        img->color = c;
    }
}

void UI_RadialSprite::TryEnableOutline(bool enabled) {
    if (auto* outline = _outline.Get())
        outline->SetEnabled(enabled);
}

bool UI_RadialSprite::CheckMarkShown() const {
    auto* mark = checkMark.Get();
    return mark && mark->activeSelf();
}

}  // namespace breakroom::game
