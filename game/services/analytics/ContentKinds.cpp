/*
 * Tells the content system which analytics types it can build and how to fill them. The Describe
 * overloads bind field names to members, and RegisterAnalyticsContentKinds enters the components
 * in the world's type registry and the action through the scripting registration. The strings are
 * the names content uses, so they must stay as they are when a class or member is renamed.
 */
#include "game/services/analytics/ContentKinds.h"

#include "game/services/analytics/ActionDispatchAnalyticsEvent.h"
#include "game/services/analytics/AnalyticManager.h"
#include "game/services/analytics/SdkInit.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

void Describe(TypeBuilder<AnalyticsEventParameter>& b);
void Describe(TypeBuilder<ActionDispatchAnalyticsEvent>& b);

// Names itself here because no registration below gives it a name.
void Describe(TypeBuilder<AnalyticsEventParameter>& b) {
    b.Name("AnalyticsEventParameter")
        .Field("name", &AnalyticsEventParameter::name)
        .Field("variable", &AnalyticsEventParameter::variable)
        .Field("text", &AnalyticsEventParameter::text)
        .Field("number", &AnalyticsEventParameter::number);
}

void Describe(TypeBuilder<ActionDispatchAnalyticsEvent>& b) {
    b.Field("eventName", &ActionDispatchAnalyticsEvent::eventName)
        .Field("parameters", &ActionDispatchAnalyticsEvent::parameters);
}

void RegisterAnalyticsContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<AnalyticManager>("AnalyticManager");
    kinds.RegisterComponent<AnalyticsSdkInit>("AnalyticsSdkInit");
    kinds.RegisterComponent<SocialSdkInit>("SocialSdkInit");
    platform::vscript::RegisterScriptKind<ActionDispatchAnalyticsEvent>(
        world, "ActionDispatchAnalyticsEvent");
}

}  // namespace breakroom::game
