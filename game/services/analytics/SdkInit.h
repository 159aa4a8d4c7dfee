#pragma once
// Components that start the platform SDKs when their scene loads.

#include "platform/engine/Component.h"

namespace breakroom::game {

// Starts the analytics SDK at creation.
class AnalyticsSdkInit : public platform::engine::Component {
protected:
    void Awake() override;
};

// Starts the social SDK at creation, with no callbacks.
class SocialSdkInit : public platform::engine::Component {
protected:
    void Awake() override;
};

}  // namespace breakroom::game
