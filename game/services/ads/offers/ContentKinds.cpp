/*
 * Lets content place the free-coins button, set its two editor fields and call OpenPopup by name.
 */
#include "game/services/ads/offers/ContentKinds.h"

#include "game/services/ads/offers/ButtonOpenPopupUIFreeCoins.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

void Describe(TypeBuilder<ButtonOpenPopupUIFreeCoins>& b);

void Describe(TypeBuilder<ButtonOpenPopupUIFreeCoins>& b) {
    b.Field("_button", &ButtonOpenPopupUIFreeCoins::_button)
        .Field("_percentOfSalary", &ButtonOpenPopupUIFreeCoins::_percentOfSalary)
        .Operation("OpenPopup", &ButtonOpenPopupUIFreeCoins::OpenPopup);
}

// Must run for each world whose content uses the button. The registered string is the name content
// gives, so it has to stay the same if the class is renamed.
void RegisterAdOffersContentKinds(platform::engine::World& world) {
    platform::content::TypeRegistry::Of(world).RegisterComponent<ButtonOpenPopupUIFreeCoins>(
        "ButtonOpenPopupUIFreeCoins");
}

}  // namespace breakroom::game
