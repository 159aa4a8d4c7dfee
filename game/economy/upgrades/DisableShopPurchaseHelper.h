#pragma once
// DisableShopPurchaseHelper: a purchase of the shop that may stop being on offer. The shop calls
// SetObjectStateDependingOnState each time it opens. With `storedFlagKey` set, the helper's
// object is hidden while the stored-settings integer under that key is not 0 (a purchase that
// was made once and for all) and shown otherwise; with no key it leaves the object as it is.

#include <string>

#include "platform/engine/Component.h"

namespace breakroom::game {

class DisableShopPurchaseHelper : public platform::engine::Component {
public:
    std::string storedFlagKey;

    void SetObjectStateDependingOnState();
};

}  // namespace breakroom::game
