#pragma once
// A point and a direction in the world, as a launcher reports a release: where the object
// was let go and the pull vector it flies off with.

#include "platform/engine/Math.h"

namespace breakroom::game {

struct PositionDirection {
    platform::engine::Vec3 position;
    platform::engine::Vec3 direction;

    constexpr bool operator==(const PositionDirection&) const = default;
};

}  // namespace breakroom::game
