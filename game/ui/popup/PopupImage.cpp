/*
 * Applies an image record to the popup's picture, its layout sizes, background, caption and shine,
 * and builds the record for a coin reward. SetData handles each reference separately, so a missing
 * one skips only its own part.
 */
#include "game/ui/popup/PopupImage.h"

#include "game/foundation/StringExtensions.h"
#include "game/ui/UIAtlasController.h"
#include "game/ui/popup/RecordHash.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace breakroom::game {

// Equality is defaulted and picks up a new member by itself, but this list does not. A member
// missing here keeps the hash valid and only makes collisions likelier.
std::int32_t PopupImage::Settings::GetHashCode() const {
    return recordhash::Fields(useBackground, imageWidth, imageHeight, imageBGWidth, imageBGHeight,
                              spriteName, textSetting, imagePivot, imageColor, useShine);
}

PopupImage::Settings PopupImage::Settings::GetDefaultCoinsRewards(std::int32_t coins) {
    Settings s;
    s.useBackground = true;
    s.spriteName = "cash_icon";
    s.imageWidth = 45;
    s.imageHeight = 65;
    s.imageBGWidth = 250;
    s.imageBGHeight = 65;
    s.textSetting.text = StringExtensions::FormatNumberOverTenMillion(coins);
    s.textSetting.fontSize = 36;
    s.textSetting.color = {0.35f, 0.35f, 0.35f, 1};
    return s;
}

void PopupImage::SetData(const Settings& s) {
    if (platform::ui::Image* img = image.Get()) {
        platform::ui::Sprite* sprite = UIAtlasController::SpriteFor(s.spriteName.value_or(""));
        img->sprite = sprite;
        // Switches the parent both ways, so a picture hidden by one fill comes back with the next
        // one that finds a sprite.
        if (platform::engine::SceneObject* parent = img->gameObject().parent())
            parent->SetActive(sprite != nullptr);
        if (platform::engine::RectTransform* rect = img->rectTransform())
            rect->SetPivot(s.imagePivot);
        img->color = s.imageColor;
    }
    if (platform::ui::LayoutElement* e = imageLayoutElement.Get()) {
        e->preferredHeight = s.imageHeight;
        e->preferredWidth = s.imageWidth;
    }
    if (platform::ui::LayoutElement* e = imageBGLayoutElement.Get()) {
        // Without a background this element takes the picture's own size, so the unused background
        // size cannot stretch the layout. A coin reward gets 250 x 65 around a 45 x 65 picture;
        // with useBackground off it would get 45 x 65.
        e->preferredHeight = s.useBackground ? s.imageBGHeight : s.imageHeight;
        e->preferredWidth = s.useBackground ? s.imageBGWidth : s.imageWidth;
    }
    if (platform::ui::Image* bg = background.Get())
        bg->SetEnabled(s.useBackground);
    text.SetData(s.textSetting);
    if (platform::ui::ShineEffect* shine = UiShiny.Get())
        shine->SetEnabled(s.useShine);
}

}  // namespace breakroom::game
