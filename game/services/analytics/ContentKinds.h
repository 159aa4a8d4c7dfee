#pragma once
// Registers the analytics kinds content may name: AnalyticManager, AnalyticsSdkInit,
// SocialSdkInit and the action ActionDispatchAnalyticsEvent.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterAnalyticsContentKinds(platform::engine::World& world);

}  // namespace breakroom::game
