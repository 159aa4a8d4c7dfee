/*
 * Two start-up components, each asking the world's analytics service for its SDK and starting it;
 * a null SDK is skipped.
 */
#include "game/services/analytics/SdkInit.h"

#include "platform/analytics/Analytics.h"
#include "platform/engine/World.h"

namespace breakroom::game {

void AnalyticsSdkInit::Awake() {
    if (auto sdk = world().Service<platform::analytics::Analytics>().analyticsSdk())
        sdk->Initialize();
}

void SocialSdkInit::Awake() {
    if (auto sdk = world().Service<platform::analytics::Analytics>().socialSdk())
        sdk->Init({});
}

}  // namespace breakroom::game
