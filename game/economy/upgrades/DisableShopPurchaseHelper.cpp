/*
 * Turns a stored flag into the object's active state; a flag changed later takes effect only at
 * the next call.
 */
#include "game/economy/upgrades/DisableShopPurchaseHelper.h"

#include "platform/engine/SceneObject.h"
#include "platform/store/Settings.h"

namespace breakroom::game {

void DisableShopPurchaseHelper::SetObjectStateDependingOnState() {
    if (storedFlagKey.empty())
        return;
    const bool made = platform::store::Settings::Of(world()).GetInt(storedFlagKey, 0) != 0;
    gameObject().SetActive(!made);
}

}  // namespace breakroom::game
