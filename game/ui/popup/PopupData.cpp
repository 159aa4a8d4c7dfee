/*
 * Gives the popup record its short constructor, its equality and its hash. The last two work field
 * by field and lean on the nested text, image and button records for their own parts, so what
 * those leave out is left out here as well.
 */
#include "game/ui/popup/PopupData.h"

#include "game/ui/popup/RecordHash.h"

namespace breakroom::game {

// Other fields keep their defaults, so a popup made this way has an OK button and a close button.
PopupData::PopupData(std::string _title, std::string bottomDescription) {
    titleSettings.text = std::move(_title);
    bottomDescriptionSettings.text = std::move(bottomDescription);
}

bool PopupData::operator==(const PopupData& o) const {
    return showCloseButton == o.showCloseButton && useLevelupParticles == o.useLevelupParticles &&
           priority == o.priority && titleSettings == o.titleSettings &&
           bottomDescriptionSettings == o.bottomDescriptionSettings &&
           middleDescriptionSettings == o.middleDescriptionSettings &&
           topDescriptionSettings == o.topDescriptionSettings && imageSettings == o.imageSettings &&
           button1Settings == o.button1Settings && button2Settings == o.button2Settings &&
           button3Settings == o.button3Settings && buttonsLayout == o.buttonsLayout &&
           BackgroundColor == o.BackgroundColor && titleBackgroundColor == o.titleBackgroundColor &&
           elementsSpacing == o.elementsSpacing;
}

// Folds the same fifteen fields that operator== compares. Adding a field here alone would break
// the rule that equal records hash alike.
std::int32_t PopupData::GetHashCode() const {
    return recordhash::Fields(showCloseButton, useLevelupParticles, priority, titleSettings,
                              bottomDescriptionSettings, middleDescriptionSettings,
                              topDescriptionSettings, imageSettings, button1Settings,
                              button2Settings, button3Settings, buttonsLayout, BackgroundColor,
                              titleBackgroundColor, elementsSpacing);
}

}  // namespace breakroom::game
